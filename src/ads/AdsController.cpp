/*
 * Decides when full-screen adverts show and routes their outcome back to the caller. Each show
 * path checks its conditions, stamps the shared timers, shows the advert and requests the next
 * one. Those timers tie the kinds together: a rewarded or interstitial show also disarms the
 * app-open advert. Update re-arms it and retries an interstitial that was held back.
 */
#include "ads/AdsController.h"

#include "ads/AdsConfig.h"
#include "ads/analytics/RemoteConfigManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"

namespace {

constexpr float kAppOpenRearm_s = 30;
constexpr float kNoAdsNotice_s = 1;
constexpr float kRewardedCompletionDelay_s = 0.1f;  // real time after the close

void SetNoAdsNotice(GameObject* notice, bool visible) {
  if (notice) notice->SetActive(visible);
}

bool CanShow(const std::shared_ptr<FullScreenAd>& ad) { return ad && ad->CanShowAd(); }

}  // namespace

float AdsController::Now() { return static_cast<float>(Time::time()); }

// Without a remote configuration manager there is no configuration, and InterstitialRulesAllow
// then refuses every interstitial.
std::optional<AdsConfig> AdsController::CurrentConfig() {
  const RemoteConfigManager* remote = RemoteConfigManager::Instance();
  return remote ? remote->GetRemoteConfig<AdsConfig>("AdsConfig") : std::nullopt;
}

bool AdsController::IsInterstitialReady() const { return CanShow(interstitial); }
bool AdsController::IsAppOpenAdsReady() const { return CanShow(appOpenAd); }

void AdsController::ShowRewarded(std::function<void()> onComplete, std::function<void()> onSkip) {
  OnRewardedCompleted = [this, onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
    ResetTimers(true);
  };
  OnRewardedSkiped = std::move(onSkip);
  if (!IsRewardedReady()) {
    ShowNoAdsNotice();
    return;
  }
  // Moves the interstitial gap as well, so an interstitial cannot follow a rewarded advert before
  // `time` has passed. The completion callback stamps the timers again, which counts the gap from
  // the end of the advert.
  ResetTimers(true);
  // The shown advert keeps the callbacks of the request that showed it: a later request
  // (while this one plays, or in the 0.1 s after it) can neither take nor double its reward.
  _shownCompleted = OnRewardedCompleted;
  _shownSkipped = OnRewardedSkiped;
  rewardedAdvert.show();
  RequestRewarded();
}

void AdsController::OnRewardedAdClosed(bool watchedToEnd) {
  if (!watchedToEnd) {
    OnRewardedAdFailedToShow();
    return;
  }
  // Watched to the end, the skip callback must not run any more. Both slots are emptied before the
  // completion is scheduled, so a second close report finds nothing to run.
  _shownSkipped = nullptr;
  std::function<void()> completed = std::move(_shownCompleted);
  _shownCompleted = nullptr;
  if (completed) Invoke(kRewardedCompletionDelay_s, std::move(completed), ETimeKind::Real);
}

void AdsController::OnRewardedAdFailedToShow() {
  _shownCompleted = nullptr;
  std::function<void()> skipped = std::move(_shownSkipped);
  // Emptied before the call, so a skip callback that starts another rewarded advert does not have
  // its new callbacks wiped here.
  _shownSkipped = nullptr;
  if (skipped) skipped();
}

void AdsController::ShowInterstitial(int32_t levelsWon, std::function<void()> callback) {
  if (!InterstitialRulesAllow(CurrentConfig(), Now(), timeShowInter, levelsWon)) return;
  if (!IsInterstitialReady()) return;
  // Tested last, so only a request that would have shown now is kept. A newer one overwrites it,
  // and the older callback is then never run.
  if (InterstitialHeld()) {
    _waitingInterstitial = WaitingInterstitial{levelsWon, std::move(callback)};
    return;
  }
  OnInterstitialClosed = [this, callback = std::move(callback)] {
    ResetTimers(true);
    if (callback) callback();
    Log::Info("After show interstitial");
  };
  ResetTimers(true);
  interstitial->Show();
  RequestInterstitial();
}

void AdsController::HoldInterstitialsWhile(const void* owner, std::function<bool()> busy) {
  _interstitialHold = {owner, std::move(busy)};
}

void AdsController::ReleaseInterstitialHold(const void* owner) {
  // Only the current owner can release: a late call from a replaced owner leaves the new hold in
  // place. A waiting interstitial is then taken up by the next Update.
  if (_interstitialHold.owner == owner) _interstitialHold = {};
}

void AdsController::ShowWaitingInterstitial() {
  if (!_waitingInterstitial || InterstitialHeld()) return;
  WaitingInterstitial waiting = std::move(*_waitingInterstitial);
  // Cleared before the new attempt, because ShowInterstitial may store a waiting request again.
  // The level rule uses the levels won at the original request.
  _waitingInterstitial.reset();
  ShowInterstitial(waiting.levelsWon, std::move(waiting.callback));
}

// After a show at 100, a call at 110 only arms, and a call at 115 shows if an advert is loaded.
// Without such a call, Update arms it once more than 30 s have passed.
void AdsController::ShowAppOpenAd() {
  if (!canShowAppOpen) {
    canShowAppOpen = true;
    return;
  }
  if (!IsAppOpenAdsReady()) return;
  // The local copy keeps the shown advert alive through this call even if appOpenAd is replaced by
  // the request below.
  const std::shared_ptr<FullScreenAd> shown = appOpenAd;
  shown->Show();
  timeShowAppOpen = Now();
  canShowAppOpen = false;
  RequestAppOpen();
  Time::SetTimeScale(0);
}

void AdsController::ResetTimers(bool resetInter) {
  if (resetInter) timeShowInter = Now();
  timeShowAppOpen = Now();
  canShowAppOpen = false;
}

void AdsController::Update() {
  if (!canShowAppOpen && Now() - timeShowAppOpen > kAppOpenRearm_s) canShowAppOpen = true;
  ShowWaitingInterstitial();
}

void AdsController::ShowNoAdsNotice() {
  if (!isNoAdsActive) {
    SetNoAdsNotice(noAdsNotice, true);
    isNoAdsActive = true;
  } else if (deactive.valid()) {
    StopRoutine(deactive);
  }
  deactive = StartRoutine(HideNoAdsNoticeLater());
  Invoke(kNoAdsNotice_s, [this] { SetNoAdsNotice(noAdsNotice, false); }, ETimeKind::Real);
}

Routine AdsController::HideNoAdsNoticeLater() {
  co_await WaitForSeconds{kNoAdsNotice_s};
  SetNoAdsNotice(noAdsNotice, false);
  isNoAdsActive = false;
}
