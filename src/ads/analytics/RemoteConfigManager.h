#pragma once
// The remote-configuration reader. When its object starts it hands the defaults to the
// service, fetches (always from the server), activates what came and lists every key
// with its value in `remoteConfigs`. A failed or pending fetch is logged as an error and
// the keys are listed all the same, so OnGeneratedKeys always runs once.
//
//   std::optional<AdsConfig> config = RemoteConfigManager::Instance()->GetRemoteConfig<AdsConfig>("AdsConfig");
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/singletons/FlaggedSingleton.h"

struct RemoteDefault {
  std::string key;
  std::string value;
};

class RemoteConfigManager : public FlaggedSingleton<RemoteConfigManager> {
 public:
  // Scene data: the defaults, and where the service fetches from.
  std::vector<RemoteDefault> defaultParams;
  std::string configUrl;

  std::map<std::string, std::string> remoteConfigs;  // filled by GenerateKeys
  bool keysGenerated = false;
  std::function<void()> OnGeneratedKeys;

  // The current text of `key` read as JSON into a T (missing members keep T's defaults);
  // `_default` when there is no value or it is not valid JSON for T. Never throws.
  template <class T>
  std::optional<T> GetRemoteConfig(std::string_view key, std::optional<T> _default = std::nullopt) const {
    const std::optional<std::string> text = _source ? _source->GetValue(key) : std::nullopt;
    if (!text) return _default;
    try {
      const JsonText read = ReadJsonText(*text);
      if (!read.ok()) return _default;
      T value{};
      from_json(read.value, value);
      return value;
    } catch (const std::exception&) {
      return _default;
    }
  }

  void SetDefault();
  void FetchDataAsync();
  void FetchComplete();
  void GenerateKeys();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::unique_ptr<RemoteConfigSource> _source;
};
