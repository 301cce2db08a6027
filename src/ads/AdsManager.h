#pragma once
// The framework's multi-network advert manager. When the framework core announces its
// configuration (ZelkCoreManager::OnDownloadZelkConfigCompleted) it loads the advert
// configuration (AdConfigLoader) from the address and version given there, and hands the
// house network the behaviour the configuration carries. Each frame it gives the core's
// banner placeholder its size. Its show side walks per-kind network orders, but no network
// adapter sits behind it in this game, so it never shows anything (AdsController shows the
// game's adverts); its event handlers write the analytics events of each ending.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdConfigData.h"
#include "ads/AdConfigLoader.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector.h"
#include "platform/singletons/SingletonMono.h"

// The member name of a network id ("None", "AdMob", ...); "None" for unknown ids.
std::string_view AdNetworkName(int32_t network);

class AdsManager : public SingletonMono<AdsManager> {
 public:
  std::optional<AdConfigData> adConfigData;  // the advert configuration in force
  std::string urlFileDataSetting;            // scene data: the default address (the packaged file)
  std::string fileAdConfigDefault;           // scene data: the packaged text
  EAdConfigSource configSource = EAdConfigSource::None;

  // Loads the advert configuration for `zelk` and applies it (InitAds) when it is in.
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
  // Raised by a network adapter as its adverts load, open and hand the player to another
  // application; no adapter is present in this game and nothing here listens to them.
  static inline Event<int32_t> OnRewardedAdFailedToLoad, OnRewardedAdLoaded, OnRewardedAdOpened,
      OnRewardedAdStarted, OnRewardedAdLeftApplication;
  static inline Event<int32_t> OnVideodAdCompleted, OnVideodAdFailed;
  static inline Event<int32_t> OnInterstitialAdFailedToLoad, OnInterstitialAdLeftApplication,
      OnInterstitialAdLoaded, OnInterstitialAdOpened;
  static inline Event<int32_t> OnBannerAdClosed, OnBannerAdOpened, OnBannerAdFailedToLoad,
      OnBannerAdLeftApplication;

  Vector2 sizeAdsShape{320, 50};  // given to the core's banner placeholder each frame

  // A present, non-empty list replaces the configured order.
  void SetOrderInterstitialAds(const AdNetworkOrder& networks);
  void SetOrderRewardAds(const AdNetworkOrder& networks);
  void SetOrderRewardInterstitialAds(const AdNetworkOrder& networks);
  void SetOrderBannerAds(const AdNetworkOrder& networks);
  bool IsEnalbleAds() const;
  bool IsInterstitialAdsReady() const;
  // Whether a network of the kind's order has an advert ready (none has, in this game).
  bool IsRewardAdsReady() const;
  bool IsRewardInterstitialAdsReady() const;
  bool IsVideoAdsReady() const;
  bool IsBannerAdsReady() const;
  // Each ends at once: the close callback runs with no network; answers false.
  bool ShowInterstitialAds(int32_t adsInterval, std::function<void(int32_t)> onClose, const std::string& locationId,
                           const AdNetworkOrder& adNetworks);
  // Each raises its failed event with no network and "can't show"; answers false.
  bool ShowRewardAds(std::function<void(int32_t)> onCompleted, std::function<void(int32_t)> onFailed,
                     std::function<void(int32_t)> onSkiped);
  bool ShowRewardInterstitialAds(std::function<void(int32_t)> onCompleted, std::function<void(int32_t)> onFailed,
                                 std::function<void(int32_t)> onSkiped);
  bool ShowVideoAds();
  bool ShowBannerAds(const AdNetworkOrder& adNetworks);
  void HideBannerAds();
  static int GetBannerAdsHeight(int screenHeight);
  static int GetBannerAdsWidth();  // the screen width

  // One network of an order (AdsManagerNetworks.cpp). No adapter is present, so each answers
  // not ready / not shown and does nothing else (the interstitial and banner shows log).
  bool IsInterstitialAdReady(int32_t network) const;
  bool IsRewardAdReady(int32_t network) const;
  bool IsRewardInterstitialAdReady(int32_t network) const;
  bool IsVideoAdReady(int32_t network) const;
  bool IsBannerAdReady(int32_t network) const;
  bool ShowInterstitialAd(int32_t network);
  bool ShowRewardAd(int32_t network);
  bool ShowRewardInterstitialAd(int32_t network);
  bool ShowVideoAd(int32_t network);
  bool ShowBannerAd(int32_t network);
  bool HideBannerAd(int32_t network);
  bool DestroyBannerAd(int32_t network);

 protected:
  // Subscribes to the framework core's announcement and the manager's own handlers to its
  // events; OnDestroy removes exactly those.
  void Start() override;
  void OnDestroy() override;
  // Keeps the size of the core's banner placeholder while it is shown.
  void Update() override;

 private:
  void SetOrder(AdNetworkOrder AdConfigData::*order, const AdNetworkOrder& networks);
  // The first network of `order` for which `ask` answers true; false when none does.
  bool AnyNetwork(AdNetworkOrder AdConfigData::*order, bool (AdsManager::*ask)(int32_t) const) const;
  bool AnyNetwork(AdNetworkOrder AdConfigData::*order, bool (AdsManager::*ask)(int32_t));
  void RewardCompleted(int32_t network);
  void RewardSkipped(int32_t network);
  void RewardFailed(int32_t network, const std::string& error);
  void RiEnded(int32_t network, const char* status, const std::function<void(int32_t)>& callback);
  void InterstitialClosed(int32_t network);
  void BannerLoaded();

  std::unique_ptr<AdConfigLoader> _loader;
};
