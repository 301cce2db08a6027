/*
 * Runs the chain from defaults through fetch and activation to the key list. Start sets it off;
 * from there the source's callbacks carry it on, and both the good and the failed route end in
 * GenerateKeys.
 */
#include "ads/analytics/RemoteConfigManager.h"

#include "platform/services/Log.h"
#include "platform/services/Services.h"

void RemoteConfigManager::Awake() {
  FlaggedSingleton<RemoteConfigManager>::Awake();
  // A second instance gets no `_source`; Start makes the same check because the steps after it use
  // `_source` untested.
  if (Instance() != this) return;
  _source = std::make_unique<RemoteConfigSource>(Services::Http(), configUrl);
}

void RemoteConfigManager::Start() {
  if (Instance() != this) return;
  SetDefault();
  FetchDataAsync();
}

void RemoteConfigManager::SetDefault() {
  if (defaultParams.empty()) return;
  std::map<std::string, std::string> defaults;
  for (const RemoteDefault& entry : defaultParams) defaults[entry.key] = entry.value;
  _source->SetDefaults(defaults);
}

void RemoteConfigManager::FetchDataAsync() {
  Log::Info("FetchDataAsync");
  _source->FetchAsync([this] { FetchComplete(); });
}

void RemoteConfigManager::FetchComplete() {
  Log::Info("FetchComplete");
  switch (_source->LastFetchStatus()) {
    case ERemoteFetchStatus::Success:
      _source->Activate([this] { GenerateKeys(); });
      return;
    case ERemoteFetchStatus::Failure:
      Log::Error("Fetch failed!");
      break;
    case ERemoteFetchStatus::Pending:
      Log::Error("Fetch pending!");
      break;
  }
  // Success has already returned, as its keys must wait for Activate; the other results list
  // whatever the source holds now.
  GenerateKeys();
}

void RemoteConfigManager::GenerateKeys() {
  for (const std::string& key : _source->Keys()) {
    const std::string value = _source->GetValue(key).value_or("");
    remoteConfigs[key] = value;
    Log::Info("RemoteConfig %s: %s", key.c_str(), value.c_str());
  }
  // The callback runs before the flag is raised, so code polling `keysGenerated` goes on only
  // after the callback is done.
  if (OnGeneratedKeys) OnGeneratedKeys();
  keysGenerated = true;
}
