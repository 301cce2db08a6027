/*
 * Chooses which advert configuration text is in force and reports it with its source. Load answers
 * at once from the store when the stored version matches and the text parses; otherwise it
 * downloads, and the answer either replaces the stored text and version or leads to Fallback.
 */
#include "ads/AdConfigLoader.h"

#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"

AdConfigLoader::AdConfigLoader(KeyValueStore& store, HttpClient& http, std::string packagedText, HttpLimits limits)
    : _store(store), _http(http), _packagedText(std::move(packagedText)), _limits(limits) {}

// The stored version is not compared here, so a cached copy of another version still comes before
// the packaged text. With neither readable the result has no config and source None.
AdConfigResult AdConfigLoader::Fallback() const {
  if (std::optional<AdConfigData> cached = ParseAdConfigData(_store.GetString(kTextKey, "")))
    return {std::move(cached), EAdConfigSource::Cached};
  if (std::optional<AdConfigData> packaged = ParseAdConfigData(_packagedText))
    return {std::move(packaged), EAdConfigSource::Packaged};
  return {};
}

void AdConfigLoader::Load(const std::string& url, int32_t version, std::function<void(const AdConfigResult&)> onDone) {
  const std::string cached = _store.GetString(kTextKey, "");
  if (version == _store.GetInt(kVersionKey, 0)) {
    if (std::optional<AdConfigData> config = ParseAdConfigData(cached)) {
      onDone({std::move(config), EAdConfigSource::Cached});
      return;
    }
  }
  // The request can outlive the loader. The weak pointer expires with _alive, so the answer is
  // dropped before it touches _store.
  std::weak_ptr<bool> alive = _alive;
  _http.Get(
      url,
      [this, alive, version, url, onDone = std::move(onDone)](const HttpResponse& response) {
        if (alive.expired()) return;
        std::optional<AdConfigData> downloaded =
            response.error.empty() ? ParseAdConfigData(response.body) : std::nullopt;
        if (!downloaded) {
          Log::Warn("AdsManager: advert configuration from %s not used (%s); keeping what was in force", url.c_str(),
                    response.error.empty() ? "not an advert configuration" : response.error.c_str());
          // The version key is left as it was, so a later Load with the same new version does not
          // match and downloads again.
          onDone(Fallback());
          return;
        }
        _store.SetString(kTextKey, response.body);
        _store.SetInt(kVersionKey, version);
        onDone({std::move(downloaded), EAdConfigSource::Downloaded});
      },
      _limits);
}
