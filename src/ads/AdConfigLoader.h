#pragma once
// Loads the advert configuration: from the copy cached in the second store when its
// version is the one asked for, else downloaded over HTTP and cached with that version.
// A download that fails (no answer, an error status, a timeout) or answers something that
// is not an advert configuration changes nothing stored: the cached copy stays in force,
// or the packaged text when there is none, and the next run tries again.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdConfigData.h"
#include "platform/services/Http.h"

class KeyValueStore;

enum class EAdConfigSource { Downloaded, Cached, Packaged, None };

struct AdConfigResult {
  std::optional<AdConfigData> config;  // none when nothing could be read at all
  EAdConfigSource source = EAdConfigSource::None;
};

class AdConfigLoader {
 public:
  static constexpr const char* kTextKey = "AdsInfo.txt";
  static constexpr const char* kVersionKey = "VERSION_ADS_CONFIG";

  // `store`, `http` must outlive the loader; an answer that arrives after it is gone is dropped.
  AdConfigLoader(KeyValueStore& store, HttpClient& http, std::string packagedText, HttpLimits limits = {});

  // `onDone` runs once, on the main thread (at once when the cached copy serves).
  void Load(const std::string& url, int32_t version, std::function<void(const AdConfigResult&)> onDone);

 private:
  AdConfigResult Fallback() const;

  KeyValueStore& _store;
  HttpClient& _http;
  std::string _packagedText;
  HttpLimits _limits;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
