/*
 * Turns JSON into the two configuration records. ParseAdConfigData reads a text and hands a JSON
 * object to from_json, which folds the member names to lower case and then passes each wanted name
 * with its field to Read, ReadOrder or ReadTexts. Those helpers look the value up in the folded
 * copy and assign the field only at the end, so a member they turn down leaves the field as it
 * was.
 */
#include "ads/AdConfigData.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/services/JsonText.h"

namespace {

// An order list with more entries than this is ignored whole, not cut short.
constexpr size_t kMaxOrderLength = 32;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The object with its member names in lower case, so lookups ignore case.
nlohmann::json Folded(const nlohmann::json& in) {
  nlohmann::json folded = nlohmann::json::object();
  // Two members that differ only in case land on one key and the later one visited wins. Keys are
  // visited in sorted order, so "isDebug" beats "IsDebug". Only this top level is folded; nested
  // objects keep their spelling.
  for (const auto& [key, value] : in.items()) folded[Lower(key)] = value;
  return folded;
}

// `in` must come from Folded, since the key is lowered before the lookup. The field's type picks
// the check at compile time; a type outside these three would compile and read nothing.
template <class T>
void Read(const nlohmann::json& in, std::string_view key, T& field) {
  const auto found = in.find(Lower(key));
  if (found == in.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (found->is_boolean()) field = found->get<bool>();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    // The range is tested in 64 bits before narrowing: 3000000000 leaves the field alone instead
    // of wrapping. A number written as 15.0 is a float in JSON and is not taken either.
    if (found->is_number_integer() && found->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        found->get<int64_t>() <= std::numeric_limits<int32_t>::max())
      field = static_cast<int32_t>(found->get<int64_t>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (found->is_string()) field = found->get<std::string>();
  }
}

// All or nothing: one entry that is not an integer from 0 to 255 drops the whole list. With {2, 5,
// 6} in place, [5, 300] changes nothing, while [] is accepted and empties the order.
void ReadOrder(const nlohmann::json& in, std::string_view key, AdNetworkOrder& order) {
  const auto found = in.find(Lower(key));
  if (found == in.end() || !found->is_array() || found->size() > kMaxOrderLength) return;
  AdNetworkOrder read;
  for (const nlohmann::json& item : *found) {
    if (!item.is_number_integer() || item.get<int64_t>() < 0 || item.get<int64_t>() > 255) return;
    read.push_back(static_cast<int32_t>(item.get<int64_t>()));
  }
  order = std::move(read);
}

void ReadTexts(const nlohmann::json& in, std::string_view key, std::vector<std::string>& texts) {
  const auto found = in.find(Lower(key));
  if (found == in.end() || !found->is_array()) return;
  std::vector<std::string> read;
  for (const nlohmann::json& item : *found) {
    // Unlike ReadOrder, an entry of the wrong type is skipped and the rest are kept; an empty
    // array still replaces the default texts.
    if (item.is_string()) read.push_back(item.get<std::string>());
  }
  texts = std::move(read);
}

}  // namespace

void from_json(const nlohmann::json& json, ZelkConfigData& config) {
  if (!json.is_object()) return;
  const nlohmann::json in = Folded(json);
  Read(in, "IsDebug", config.IsDebug);
  Read(in, "TargetFrameRate", config.TargetFrameRate);
  Read(in, "IsShowTextVersion", config.IsShowTextVersion);
  Read(in, "IsNeverSleep", config.IsNeverSleep);
  Read(in, "idOrNameApp", config.idOrNameApp);
  Read(in, "urlAssetBundle", config.urlAssetBundle);
  Read(in, "versionAssetBundle", config.versionAssetBundle);
  Read(in, "urlConfigAds", config.urlConfigAds);
  Read(in, "versionAds", config.versionAds);
  Read(in, "urlConfigWebView", config.urlConfigWebView);
  Read(in, "versionWebView", config.versionWebView);
  Read(in, "urlSocial", config.urlSocial);
  Read(in, "versionSocial", config.versionSocial);
  Read(in, "urlConfigSms", config.urlConfigSms);
}

void from_json(const nlohmann::json& json, AdConfigData& config) {
  if (!json.is_object()) return;
  const nlohmann::json in = Folded(json);
  Read(in, "IsEnableAds", config.isEnableAds);
  ReadTexts(in, "IdDeviceTests", config._idDeviceTests);
  Read(in, "AdPosition", config.adPosition);
  Read(in, "AdBannerSize", config.adBannerSize);
  Read(in, "AdBannerMediumPosition", config.adBannerMediumPosition);
  Read(in, "AdBannerMediumSize", config.adBannerMediumSize);
  ReadOrder(in, "rewardAdOrder", config.rewardAdOrder);
  ReadOrder(in, "rewardInterstitalAdOrder", config.rewardInterstitalAdOrder);
  ReadOrder(in, "interstitialAdsOrder", config.interstitialAdsOrder);
  ReadOrder(in, "videoAdsOrder", config.videoAdsOrder);
  ReadOrder(in, "bannerAdsOrder", config.bannerAdsOrder);
  Read(in, "ForChild", config._forChild);
  Read(in, "counterIntervalShowInterstitial", config.counterIntervalShowInterstitial);
  Read(in, "timeIntervalInterstitial", config.timeIntervalInterstitial);
  Read(in, "isShowBannerAd", config.isShowBannerAd);
  Read(in, "timeDelayRequestAdReward", config.timeDelayRequestAdReward);
  Read(in, "timeDelayRequestAdBanner", config.timeDelayRequestAdBanner);
  Read(in, "timeDelayRequestAdFull", config.timeDelayRequestAdFull);
  Read(in, "timeDelayRequestRI", config.timeDelayRequestRI);
  // Stored whole and unchecked beyond being an object. The key is spelled in lower case because
  // this lookup goes straight to the folded copy.
  if (const auto house = in.find("housenetwork"); house != in.end() && house->is_object()) config.houseNetwork = *house;
}

std::optional<AdConfigData> ParseAdConfigData(std::string_view text) {
  const JsonText read = ReadJsonText(text);
  const nlohmann::json& in = read.value;
  if (!in.is_object()) return std::nullopt;
  // Starts from the defaults, so the text "{}" gives a complete record rather than nullopt.
  AdConfigData config;
  from_json(in, config);
  return config;
}
