#pragma once
// The framework configuration (`ZelkConfigData`: where and which version of the advert
// configuration to use) and the advert configuration of the multi-network manager
// (`AdConfigData`: network order lists, banner placement, intervals, and the house
// network's behaviour). Plain records read leniently from JSON: missing members keep
// their defaults, members of the wrong type are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct ZelkConfigData {
  bool IsDebug = false;
  int32_t TargetFrameRate = 60;
  bool IsShowTextVersion = false;
  bool IsNeverSleep = true;
  std::string idOrNameApp;
  std::string urlAssetBundle;
  int32_t versionAssetBundle = 1;
  std::string urlConfigAds;  // where the advert configuration is downloaded from; empty: the default
  int32_t versionAds = 1;    // its version: a change downloads it again
  std::string urlConfigWebView;
  int32_t versionWebView = 1;
  std::string urlSocial;
  int32_t versionSocial = 1;
  std::string urlConfigSms;
};

void from_json(const nlohmann::json& in, ZelkConfigData& config);

// Network ids as stored (AdMob 2, UnityAds 5, Vungle 6, ...).
using AdNetworkOrder = std::vector<int32_t>;

struct AdConfigData {
  bool isEnableAds = true;
  std::vector<std::string> _idDeviceTests{"id01", "id02"};
  int32_t adPosition = 1;              // Bottom
  int32_t adBannerSize = 7;            // Adaptive
  int32_t adBannerMediumPosition = 1;  // Bottom
  int32_t adBannerMediumSize = 4;      // MediumRectangle
  AdNetworkOrder rewardAdOrder{2, 5, 6};
  AdNetworkOrder rewardInterstitalAdOrder{2};
  AdNetworkOrder interstitialAdsOrder{2, 5};
  AdNetworkOrder videoAdsOrder{5};
  AdNetworkOrder bannerAdsOrder{2};
  bool _forChild = false;
  int32_t counterIntervalShowInterstitial = 1;
  int32_t timeIntervalInterstitial = 15;
  bool isShowBannerAd = false;
  int32_t timeDelayRequestAdReward = 10;
  int32_t timeDelayRequestAdBanner = 10;
  int32_t timeDelayRequestAdFull = 10;
  int32_t timeDelayRequestRI = 10;
  nlohmann::json houseNetwork;  // the house network's behaviour per kind; null: keep its own
};

// Members are matched without regard to case ("IsEnableAds" and "isEnableAds" alike).
void from_json(const nlohmann::json& in, AdConfigData& config);

// The text as an advert configuration; nullopt when it is not a JSON object.
std::optional<AdConfigData> ParseAdConfigData(std::string_view text);
