// The advert controller's load side: consent, start-up, loading, banner, revenue.
#include <nlohmann/json.hpp>

#include "ads/AdsController.h"
#include "ads/AdLoadRetry.h"
#include "ads/analytics/AdRevenueReport.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace {

// The advertising network's published test units, one per kind.
constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";
// These ids are picked by the getters below whenever isTestAds is set; the configured ids are then
// ignored.
constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestNativeId = "ca-app-pub-3940256099942544/2247696110";

// This many native loads are started side by side when the network comes up, so several views can
// be served at once from the nativeAds stack.
constexpr int kNativeAdsAtStart = 3;
// The mediated networks told through their consent calls, and the one told through its
// metadata key "gdpr.consent".
constexpr const char* kConsentAdapters[] = {"AppLovin", "Vungle", "IronSource"};
constexpr const char* kMetadataConsentAdapter = "UnityAds gdpr.consent";

}  // namespace

// The test flag is read on each call, so switching isTestAds affects the next request, not an
// advert already loaded.
std::string AdsController::AppOpenId() const { return isTestAds ? kTestAppOpenId : appOpenId; }
std::string AdsController::BannerId() const { return isTestAds ? kTestBannerId : bannerId; }
std::string AdsController::InterstitialId() const { return isTestAds ? kTestInterstitialId : interstitialId; }
std::string AdsController::RewardedId() const { return isTestAds ? kTestRewardedId : rewardedId; }
std::string AdsController::NativeId() const {
  // The || binds before the ?:, so an unset nativeId also yields the test unit. The other kinds
  // return their configured id as it is, even when it is empty.
  return isTestAds || nativeId.empty() ? kTestNativeId : nativeId;
}

void AdsController::Awake() {
  FlaggedSingleton<AdsController>::Awake();
  // The base Awake has to run first, because it settles which object is Instance(). A duplicate
  // leaves here without _network, and Start turns it away by the same test.
  if (Instance() != this) return;
  _network = &Services::Ads();
}

void AdsController::Start() {
  if (Instance() != this) return;
  UpdateConsent();
}

// First link of the start-up chain: consent info, then the form if one is required, then
// OnConsentDismissed, StartNetwork and OnNetworkStarted. An error at either consent step is logged
// and ends the chain, so no advert is requested; ShowPrivacyOptions can still start the network
// later.
void AdsController::UpdateConsent() {
  ConsentRequestParameters parameters;
  parameters.debugGeographyEea = true;
  parameters.testDeviceHashedIds = {testDeviceHashedId};
  Log::Info("-------------------------------------Start update consent");
  // Callbacks may arrive after the controller is gone. The weak pointer watches _alive without
  // keeping it, and each callback must test it before it touches this or a member. The same
  // pattern guards the other requests here.
  std::weak_ptr<bool> alive = _alive;
  _network->UpdateConsentInfo(parameters, [this, alive](const std::optional<AdError>& error) {
    if (alive.expired()) return;
    Log::Info("-------------------------------------OnConsentInfoUpdated");
    if (error) {
      Log::Error("%s", error->message.c_str());
      return;
    }
    _network->LoadAndShowConsentFormIfRequired([this, alive](const std::optional<AdError>& formError) {
      if (!alive.expired()) OnConsentDismissed(formError);
    });
  });
}

void AdsController::OnConsentDismissed(const std::optional<AdError>& error) {
  if (error) {
    Log::Error("%s", error->message.c_str());
    return;
  }
  // Dismissing the form without an error does not by itself permit adverts; the network's own
  // answer decides.
  if (_network->CanRequestAds()) StartNetwork();
}

void AdsController::ShowPrivacyOptions() {
  // _network is set only in Awake, so a call made before that, or on a duplicate, does nothing.
  if (!_network) return;
  std::weak_ptr<bool> alive = _alive;
  _network->ShowPrivacyOptionsForm([this, alive](const std::optional<AdError>& error) {
    if (alive.expired()) return;
    if (error) {
      Log::Error("%s", error->message.c_str());
      return;
    }
    // A running network only needs the changed answer passed to its adapters. One that never
    // started is started now if the new answer allows it, and OnNetworkStarted then passes the
    // consent on itself.
    if (initialized) {
      TellMediationConsent();
    } else if (_network->CanRequestAds()) {
      StartNetwork();
    }
  });
}

void AdsController::StartNetwork() {
  // _starting covers the gap between Initialize and its callback, while initialized is still
  // false. Without it, the consent flow and the privacy form could both initialise the network and
  // double all the first loads.
  if (_starting || initialized) return;
  _starting = true;
  std::weak_ptr<bool> alive = _alive;
  _network->Initialize([this, alive] {
    if (!alive.expired()) OnNetworkStarted();
  });
}

void AdsController::OnNetworkStarted() {
  // Must come before the requests below: RequestBanner and RequestNative return at once while this
  // is false.
  initialized = true;
  _network->SetRaiseAdEventsOnMainThread(true);
  // An empty adRequest is what holds back the app-open, interstitial and rewarded requests, so it
  // has to be filled before they are called.
  adRequest = AdRequest{};
  RequestAppOpen();
  RequestInterstitial();
  RequestRewarded();
  RequestBanner();
  for (int i = 0; i < kNativeAdsAtStart; ++i) RequestNative();
  TellMediationConsent();
}

// The adapters learn the player's real answer: a refusal is passed on as a refusal.
void AdsController::TellMediationConsent() {
  // Read afresh on each call, so an answer changed through the privacy form reaches the adapters.
  const bool consented = _network->PersonalisedAdsAllowed();
  for (const char* adapter : kConsentAdapters) _network->SetMediationConsent(adapter, consented);
  _network->SetMediationConsent(kMetadataConsentAdapter, consented);
}

// A failed load is tried again later, with a longer wait after each failure in a row; a
// new request of the same kind replaces a retry still pending. (Natives have several
// loads under way at once: each failed one is tried again on its own.)
void AdsController::RetryLoadLater(EAdKind kind) {
  // The kind's numeric value indexes both _loadFailures and _loadRetry, so a new kind needs a slot
  // in each.
  const auto index = static_cast<size_t>(kind);
  // The count is raised before it is used: the first failure asks for the delay of 1, the next in
  // a row for that of 2. Natives share one count, so if all three start-up loads fail with no
  // success between, they ask for the delays of 1, 2 and 3.
  const float delay_s = LoadRetryDelay(++_loadFailures[index]);
  std::function<void()> load;
  switch (kind) {
    case EAdKind::AppOpen: load = [this] { RequestAppOpen(); }; break;
    case EAdKind::Interstitial: load = [this] { RequestInterstitial(); }; break;
    case EAdKind::Rewarded: load = [this] { RequestRewarded(); }; break;
    // Returns without storing a handle, because one slot per kind could not hold several pending
    // native retries. A later native request therefore cancels none of them.
    case EAdKind::Native: Invoke(delay_s, [this] { RequestNative(); }, ETimeKind::Real); return;
    case EAdKind::Banner: return;  // renewed by the next banner request
  }
  // The handle is kept so that the next request of this kind can cancel the retry.
  _loadRetry[index] = Invoke(delay_s, std::move(load), ETimeKind::Real);
}

void AdsController::RequestAppOpen() {
  // The held advert is dropped before anything else, even when no request can be made yet. The
  // interstitial and rewarded requests instead keep the old advert until a new one arrives.
  appOpenAd.reset();
  if (!adRequest) return;
  // Without this, a request made while a retry is pending would be followed by a second load when
  // the retry falls due.
  CancelInvoke(_loadRetry[static_cast<size_t>(EAdKind::AppOpen)]);
  std::weak_ptr<bool> alive = _alive;
  _network->LoadFullScreen(EAdKind::AppOpen, AppOpenId(), *adRequest,
                           [this, alive](std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
                             if (alive.expired()) return;
                             // A missing advert without an error counts as a failure too, and the
                             // log text is chosen so that an empty error is not read.
                             if (error || !ad) {
                               Log::Error("%s", error ? error->message.c_str() : "no app-open advert");
                               RetryLoadLater(EAdKind::AppOpen);
                               return;
                             }
                             LoadSucceeded(EAdKind::AppOpen);
                             // Shared by the closed and failed handlers, so game time runs at
                             // scale 1 again however the showing ends. It sets 1 outright rather
                             // than an earlier value.
                             auto restoreTime = [alive] {
                               if (!alive.expired()) Time::SetTimeScale(1);
                             };
                             ad->OnAdPaid = [this, alive](const AdValue& value) {
                               if (!alive.expired()) OnAdPaid(value);
                             };
                             ad->OnAdFullScreenContentClosed = restoreTime;
                             ad->OnAdFullScreenContentFailed = [restoreTime](const AdError&) { restoreTime(); };
                             // Stored last, once its handlers are in place, so nobody can show an
                             // advert that has none.
                             appOpenAd = std::move(ad);
                           });
}

void AdsController::RequestInterstitial() {
  if (!adRequest) return;
  CancelInvoke(_loadRetry[static_cast<size_t>(EAdKind::Interstitial)]);
  std::weak_ptr<bool> alive = _alive;
  _network->LoadFullScreen(EAdKind::Interstitial, InterstitialId(), *adRequest,
                           [this, alive](std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
                             if (alive.expired()) return;
                             if (error || !ad) {
                               RetryLoadLater(EAdKind::Interstitial);
                               return;
                             }
                             // Tells the retry bookkeeping about the success before the advert is
                             // handed over; RetryLoadLater counts failures for the same kind.
                             LoadSucceeded(EAdKind::Interstitial);
                             AssignInterstitial(std::move(ad));
                           });
}

// Attaches the handlers and only then makes the advert the current one. OnInterstitialClosed runs
// both on closing and on a failure to show, so whoever waits for the interstitial hears back
// either way.
void AdsController::AssignInterstitial(std::shared_ptr<FullScreenAd> ad) {
  std::weak_ptr<bool> alive = _alive;
  ad->OnAdFullScreenContentClosed = [this, alive] {
    if (alive.expired()) return;
    // The end of an interstitial is a moment to renew the banner. The request is still held to the
    // configured interval, so it often does nothing.
    RequestBanner();
    if (OnInterstitialClosed) OnInterstitialClosed();
  };
  ad->OnAdFullScreenContentFailed = [this, alive](const AdError&) {
    if (!alive.expired() && OnInterstitialClosed) OnInterstitialClosed();
  };
  ad->OnAdPaid = [this, alive](const AdValue& value) {
    if (!alive.expired()) OnAdPaid(value);
  };
  interstitial = std::move(ad);
}

void AdsController::RequestRewarded() {
  if (!adRequest) return;
  CancelInvoke(_loadRetry[static_cast<size_t>(EAdKind::Rewarded)]);
  std::weak_ptr<bool> alive = _alive;
  _network->LoadFullScreen(EAdKind::Rewarded, RewardedId(), *adRequest,
                           [this, alive](std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
                             if (alive.expired()) return;
                             if (error || !ad) {
                               RetryLoadLater(EAdKind::Rewarded);
                               return;
                             }
                             LoadSucceeded(EAdKind::Rewarded);
                             AssignRewarded(std::move(ad));
                           });
}

// The advert pays only when it reports the reward (watched to its end) before it closes.
void AdsController::AssignRewarded(std::shared_ptr<FullScreenAd> ad) {
  std::weak_ptr<bool> alive = _alive;
  // One flag per advert, shared by the reward and closed handlers. A fresh one each time keeps a
  // reward from carrying over: an advert closed early reports false even if the one before it
  // paid.
  auto earned = std::make_shared<bool>(false);
  // Needs no alive test, since it touches only the shared flag and no member.
  ad->OnUserEarnedReward = [earned] { *earned = true; };
  ad->OnAdFullScreenContentClosed = [this, alive, earned] {
    if (!alive.expired()) OnRewardedAdClosed(*earned);
  };
  // A failed showing takes its own path and never reaches OnRewardedAdClosed from here, so the
  // flag is not consulted.
  ad->OnAdFullScreenContentFailed = [this, alive](const AdError& error) {
    if (alive.expired()) return;
    Log::Error("Rewarded advert failed to show: %s", error.message.c_str());
    OnRewardedAdFailedToShow();
  };
  ad->OnAdPaid = [this, alive](const AdValue& value) {
    if (!alive.expired()) OnAdPaid(value);
  };
  // Both callables copy the pointer and so keep the advert alive on their own, even after rewarded
  // is replaced. This line must stay before the move below, which leaves ad empty.
  rewardedAdvert = {[ad] { return ad->CanShowAd(); }, [ad] { ad->Show(); }};
  rewarded = std::move(ad);
}

void AdsController::RequestBanner() {
  const std::optional<AdsConfig> config = CurrentConfig();
  if (!config || !_network || !initialized) return;
  // Limits how often a banner is requested. With bannerTime 30 and the last request at 100, a call
  // at 120 returns (20 < 30) and one at 130 goes through.
  if (Now() - timeShowBanner < static_cast<float>(config->bannerTime)) return;
  Log::Info("Requesting banner id: %s", BannerId().c_str());
  // A request of its own, so that the collapsible setting does not reach the other kinds through
  // the shared adRequest.
  AdRequest request;
  request.extras["collapsible"] = "bottom";
  // The old view is set aside rather than destroyed, so it remains until the new one has loaded.
  tempBanner = std::move(banner);
  banner = _network->CreateBanner(BannerId(), _network->AnchoredAdaptiveBannerSize(Screen::width()));
  std::weak_ptr<bool> alive = _alive;
  // Used only to compare identity, never dereferenced. If view B is requested before view A has
  // loaded, A sits in tempBanner; when A reports late, banner is B, the test fails, and A is kept
  // until B itself loads.
  BannerView* requested = banner.get();
  banner->OnBannerAdLoaded = [this, alive, requested](const std::string& responseId) {
    if (alive.expired()) return;
    // Only the view that was current when this one was asked for goes; a newer request
    // has moved it on already.
    if (banner.get() == requested && tempBanner) {
      tempBanner->Destroy();
      tempBanner.reset();
    }
    Log::Info("Banner loaded successfully %s", responseId.c_str());
  };
  // Only logs: no retry is scheduled for banners, and the next call to RequestBanner past the
  // interval tries again.
  banner->OnBannerAdLoadFailed = [](const AdError& error) {
    Log::Info("Banner load failed: %s %s", error.message.c_str(), error.cause.c_str());
  };
  banner->OnAdPaid = [this, alive](const AdValue& value) {
    if (!alive.expired()) OnAdPaid(value);
  };
  banner->LoadAd(request);
  // The interval counts from the request, not from a successful load, so failed loads are held to
  // it as well.
  timeShowBanner = Now();
}

// A view that exists is shown at once, whether or not its advert has loaded. Without one the
// request is still subject to the interval, so a call soon after DestroyBanner may have no effect.
void AdsController::ShowBanner() {
  if (banner) {
    banner->Show();
  } else {
    RequestBanner();
  }
}

void AdsController::HideBanner() {
  if (banner) banner->Hide();
}

void AdsController::DestroyBanner() {
  if (!banner) return;
  banner->Destroy();
  // With the pointer cleared, the next ShowBanner asks for a new view instead of showing a
  // destroyed one.
  banner.reset();
}

void AdsController::RequestNative() {
  // Gated by initialized instead of adRequest, because each native load sends an empty request of
  // its own.
  if (NativeId().empty() || !_network || !initialized) return;
  Log::Info("Request Native");
  std::weak_ptr<bool> alive = _alive;
  _network->LoadNative(
      NativeId(), AdRequest{},
      [this, alive](std::shared_ptr<NativeAd> ad) {
        if (alive.expired() || !ad) return;
        LoadSucceeded(EAdKind::Native);
        ad->OnAdPaid = [this, alive](const AdValue& value) {
          if (!alive.expired()) OnAdPaid(value);
        };
        // Adverts are added at the back and HandNativeAd takes from the back, so the latest one
        // loaded is shown first. Each one handed out triggers a replacement request.
        nativeAds.push_back(std::move(ad));
        Log::Info("Native loaded successfully (%zu)", nativeAds.size());
      },
      [this, alive](const AdError& error) {
        // Logging touches no member, so it may precede the alive test; the retry may not.
        Log::Info("Native load failed: %s", error.message.c_str());
        if (!alive.expired()) RetryLoadLater(EAdKind::Native);
      });
}

// Common end point for paid events of all kinds. The value is passed on in micros, millionths of a
// currency unit (1,500,000 is 1.5), with no conversion here.
void AdsController::OnAdPaid(const AdValue& value) {
  TrackAdRevenue(MakeAdRevenueReport(value.valueMicros, value.currencyCode));
}

// A snapshot of the advert state. bannerView says only that a view exists, not that it has loaded,
// and nativeAds counts those loaded but not yet handed out.
nlohmann::json AdsController::Describe() const {
  nlohmann::json ads = {{"initialized", initialized},
                        {"rewardedReady", IsRewardedReady()},
                        {"interstitialReady", IsInterstitialReady()},
                        {"appOpenReady", IsAppOpenAdsReady()},
                        {"bannerView", banner != nullptr},
                        {"nativeAds", nativeAds.size()},
                        {"canShowAppOpen", canShowAppOpen},
                        {"timeShowInter", timeShowInter},
                        {"noAdsNotice", isNoAdsActive}};
  return ads;
}
