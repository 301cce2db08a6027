#pragma once
// The framework's multi-network advert manager. It loads the advert configuration
// (AdConfigLoader) once the remote configuration is in, from the address and version given
// under "ZelkConfig", and hands the house network the behaviour the configuration carries.
// Its show side walks per-kind network orders, but no network adapter sits behind it in
// this game, so it never shows anything (AdsController shows the game's adverts); its
// event handlers write the analytics events of each ending.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdConfigData.h"
#include "ads/AdConfigLoader.h"
#include "platform/engine/Event.h"
#include "platform/singletons/SingletonMono.h"

// The member name of a network id ("None", "AdMob", ...); "None" for unknown ids.
std::string_view AdNetworkName(int32_t network);

class AdsManager : public SingletonMono<AdsManager> {
 public:
  std::optional<AdConfigData> adConfigData;  // the advert configuration in force
  std::string urlFileDataSetting;            // scene data: the default address (the packaged file)
  std::string fileAdConfigDefault;           // scene data: the packaged text
  EAdConfigSource configSource = EAdConfigSource::None;

  // Loads the configuration for `zelk` and applies it (InitAds) when it is in.
  void LoadAdConfig(const ZelkConfigData& zelk);
  void InitAds();

  // Show side (AdsManagerShow.cpp). Network ids are the numbers of the configuration.
  std::function<void(int32_t)> onInterstitialClose, onRewardCompleted, onRewardFailed, onRewardSkiped;
  std::function<void(int32_t)> onRICompleted, onRIFailed, onRISkiped;
  bool endShowBannerWhenStart = false;  // set by every banner hide request

  static inline Event<int32_t, std::string, int32_t> OnRewardedAdCompleted;  // network, reward, amount
  static inline Event<int32_t> OnRewardedAdSkiped;
  static inline Event<int32_t, std::string> OnRewardedAdFailed;  // network, error text
  static inline Event<int32_t> OnRewardInterstitialAdCompleted;
  static inline Event<int32_t> OnRewardInterstitialAdSkiped;
  static inline Event<int32_t, std::string> OnRewardInterstitialAdFailed;
  static inline Event<int32_t> OnInterstitialAdClosed;
  static inline Event<int32_t> OnBannerAdLoad;

  // A present, non-empty list replaces the configured order.
  void SetOrderInterstitialAds(const AdNetworkOrder& networks);
  void SetOrderRewardAds(const AdNetworkOrder& networks);
  void SetOrderRewardInterstitialAds(const AdNetworkOrder& networks);
  void SetOrderBannerAds(const AdNetworkOrder& networks);
  bool IsEnalbleAds() const;
  bool IsInterstitialAdsReady() const;
  bool IsRewardAdsReady() const { return false; }
  bool IsRewardInterstitialAdsReady() const { return false; }
  bool IsVideoAdsReady() const { return false; }
  bool IsBannerAdsReady() const { return false; }
  // Each ends at once: the close callback runs with no network; answers false.
  bool ShowInterstitialAds(int32_t adsInterval, std::function<void(int32_t)> onClose, const std::string& locationId,
                           const AdNetworkOrder& adNetworks);
  // Each raises its failed event with no network and "can't show"; answers false.
  bool ShowRewardAds(std::function<void(int32_t)> onCompleted, std::function<void(int32_t)> onFailed,
                     std::function<void(int32_t)> onSkiped);
  bool ShowRewardInterstitialAds(std::function<void(int32_t)> onCompleted, std::function<void(int32_t)> onFailed,
                                 std::function<void(int32_t)> onSkiped);
  bool ShowVideoAds() { return false; }
  bool ShowBannerAds(const AdNetworkOrder& adNetworks);
  void HideBannerAds();
  static int GetBannerAdsHeight(int screenHeight);

 protected:
  // Subscribes the manager's own handlers to its events; OnDestroy removes exactly those.
  void Start() override;
  void OnDestroy() override;
  // Waits for the remote configuration, then loads the advert configuration once.
  void Update() override;

 private:
  void SetOrder(AdNetworkOrder AdConfigData::*order, const AdNetworkOrder& networks);
  void RewardCompleted(int32_t network);
  void RewardSkipped(int32_t network);
  void RewardFailed(int32_t network, const std::string& error);
  void RiEnded(int32_t network, const char* status, const std::function<void(int32_t)>& callback);
  void InterstitialClosed(int32_t network);
  void BannerLoaded();

  std::unique_ptr<AdConfigLoader> _loader;
  bool _asked = false;
};
