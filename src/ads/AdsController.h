#pragma once
// The advert controller. Show side (AdsController.cpp): what screens call to show
// rewarded, interstitial and app-open adverts, the rules that decide whether one shows,
// and the notice shown when no rewarded advert is ready. Load side
// (AdsControllerLoading.cpp): consent before any request, the network's start-up, loading
// each kind again after each show, the bottom banner, the queue of native adverts and a
// revenue report for every paid impression. Timers use game time. The network is the
// platform's (Services::Ads()); nothing here knows which one it is.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsConfig.h"

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Routine.h"
#include "platform/singletons/FlaggedSingleton.h"

class GameObject;

class NativeAdItem;
class NativeAdItemAdvance;

class AdsController : public FlaggedSingleton<AdsController> {
 public:
  // Show side.
  float timeShowInter = -60;    // game time of the last interstitial or rewarded show
  float timeShowAppOpen = -10;  // game time of the last full-screen show of any kind
  bool canShowAppOpen = true;   // an app-open advert may show at the next request
  std::function<void()> OnRewardedCompleted;
  std::function<void()> OnRewardedSkiped;
  std::function<void()> OnInterstitialClosed;
  GameObject* noAdsNotice = nullptr;  // the no-advert notice, set by the scene builder
  bool isNoAdsActive = false;   // the no-advert notice is up, its timed hide pending
  RoutineHandle deactive;       // that timed hide

  // Load side: ad unit ids (scene data) and the network's test units.
  std::string appOpenId, bannerId, interstitialId, rewardedId, nativeId;
  bool isTestAds = true;
  std::string testDeviceHashedId = "33BE2250B43518CCDA7DE426D04EE231";
  std::optional<AdRequest> adRequest;  // made at start-up, reused by full-screen loads
  std::shared_ptr<FullScreenAd> appOpenAd, interstitial, rewarded;
  std::unique_ptr<BannerView> banner, tempBanner;
  std::vector<std::shared_ptr<NativeAd>> nativeAds;  // a stack: newest last
  float timeShowBanner = -60;  // game time of the last banner request
  bool initialized = false;    // the network has started

  // Keeps the callbacks (onComplete first, then the timer reset) before anything else;
  // with no rewarded advert ready shows the no-advert notice and calls neither.
  void ShowRewarded(std::function<void()> onComplete, std::function<void()> onSkip = {});
  // Shows an interstitial when the gap, the level rule (on `levelsWon`, the player's
  // levels won) and readiness allow; `callback` runs only after a shown one. Any failure
  // (no advert configuration) shows nothing.
  void ShowInterstitial(int32_t levelsWon, std::function<void()> callback = {});
  // Shows the app-open advert when armed and loaded; unarmed, it only re-arms.
  void ShowAppOpenAd();

  // While `busy` answers true (a pour playing out on the board), an interstitial that the
  // rules would show waits instead of cutting in; once `busy` answers false, or its owner
  // releases the hold, the newest waiting request is judged by the rules again and shown
  // or dropped. One hold at a time; a new owner replaces the previous one.
  void HoldInterstitialsWhile(const void* owner, std::function<bool()> busy);
  void ReleaseInterstitialHold(const void* owner);
  bool IsInterstitialWaiting() const { return _waitingInterstitial.has_value(); }

  // The rewarded advert as the show side sees it: whether it can show now, and showing
  // it. The load side fills it from each loaded advert (AssignRewarded); tests may too.
  struct RewardedAdvert {
    std::function<bool()> canShow;
    std::function<void()> show;
  };
  RewardedAdvert rewardedAdvert;

  // The shown rewarded advert closed: watched to its end, the completion of the request
  // that showed it runs 0.1 s of real time later; closed early, its skip callback runs
  // as for a failed show.
  void OnRewardedAdClosed(bool watchedToEnd);
  // The shown rewarded advert could not be presented: its skip callback runs.
  void OnRewardedAdFailedToShow();

  bool IsRewardedReady() const { return rewardedAdvert.canShow && rewardedAdvert.canShow(); }
  bool IsInterstitialReady() const;
  bool IsAppOpenAdsReady() const;
  void ResetTimers(bool resetInter);

  void RequestAppOpen();
  void RequestInterstitial();
  void RequestRewarded();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RequestNative();
  // Hands the newest loaded native advert to the view, or waits for one to load.
  void ShowNativeAd(NativeAdItem& view);
  void ShowNativeAd(NativeAdItemAdvance& view);
  void OnAdPaid(const AdValue& value);

  // The consent form again, from the settings: the new answer counts from the next request.
  void ShowPrivacyOptions();

  std::string AppOpenId() const;
  std::string BannerId() const;
  std::string InterstitialId() const;
  std::string RewardedId() const;
  std::string NativeId() const;

  // What the driver's dump shows under "ads".
  nlohmann::json Describe() const;

 protected:
  void Awake() override;
  void Start() override;
  // Re-arms the app-open advert 30 s of game time after the last full-screen show.
  void Update() override;

 private:
  void ShowNoAdsNotice();
  Routine HideNoAdsNoticeLater();
  static float Now();

  void UpdateConsent();
  void OnConsentDismissed(const std::optional<AdError>& error);
  void StartNetwork();
  void OnNetworkStarted();
  void TellMediationConsent();
  // A load of `kind` failed: it is asked again after LoadRetryDelay (real time).
  void RetryLoadLater(EAdKind kind);
  void LoadSucceeded(EAdKind kind) { _loadFailures[static_cast<size_t>(kind)] = 0; }
  void AssignInterstitial(std::shared_ptr<FullScreenAd> ad);
  void AssignRewarded(std::shared_ptr<FullScreenAd> ad);
  static std::optional<AdsConfig> CurrentConfig();
  template <class View>
  void HandNativeAd(View& view);
  template <class View>
  Routine WaitNativeAd(View* view, std::shared_ptr<bool> viewAlive);

  struct WaitingInterstitial {
    int32_t levelsWon = 0;
    std::function<void()> callback;
  };
  bool InterstitialHeld() const { return _interstitialHold.busy && _interstitialHold.busy(); }
  void ShowWaitingInterstitial();

  struct InterstitialHold {
    const void* owner = nullptr;
    std::function<bool()> busy;
  };
  InterstitialHold _interstitialHold;
  std::optional<WaitingInterstitial> _waitingInterstitial;

  AdNetwork* _network = nullptr;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // network answers check it
  bool _starting = false;
  std::array<int, kAdKindCount> _loadFailures{};       // failed loads in a row, per kind
  std::array<InvokeHandle, kAdKindCount> _loadRetry{};  // the pending retry of a full-screen kind
  // The callbacks of the request whose advert is showing.
  std::function<void()> _shownCompleted;
  std::function<void()> _shownSkipped;
};
