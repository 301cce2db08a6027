#include "ads/AdsController.h"

#include "ads/AdsConfig.h"
#include "ads/analytics/RemoteConfigManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

constexpr float kAppOpenRearm_s = 30;
constexpr float kNoAdsNotice_s = 1;
constexpr float kRewardedCompletionDelay_s = 0.1f;  // real time after the close

void SetNoAdsNotice(GameObject* notice, bool visible) {
  if (notice) notice->SetActive(visible);
}

}  // namespace

float AdsController::Now() { return static_cast<float>(Time::time()); }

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
  timeShowInter = Now();
  timeShowAppOpen = Now();
  canShowAppOpen = false;
  rewardedAdvert.show();
}

void AdsController::OnRewardedAdClosed(bool watchedToEnd) {
  if (!watchedToEnd) {
    OnRewardedAdFailedToShow();
    return;
  }
  Invoke(kRewardedCompletionDelay_s, [this] {
    if (OnRewardedCompleted) OnRewardedCompleted();
  }, ETimeKind::Real);
}

void AdsController::OnRewardedAdFailedToShow() {
  if (OnRewardedSkiped) OnRewardedSkiped();
}

void AdsController::ShowInterstitial(int32_t levelsWon, std::function<void()> /*callback*/) {
  const RemoteConfigManager* remote = RemoteConfigManager::Instance();
  const std::optional<AdsConfig> config = remote ? remote->GetRemoteConfig<AdsConfig>("AdsConfig") : std::nullopt;
  if (!InterstitialRulesAllow(config, Now(), timeShowInter, levelsWon)) return;
  if (!IsInterstitialReady()) return;
  // Showing it, and keeping `callback` for its close, come with the advert load side.
}

void AdsController::ShowAppOpenAd() {
  if (!canShowAppOpen) {
    canShowAppOpen = true;
    return;
  }
  // Nothing is loaded yet (see the file comment): the flag stays armed.
}

void AdsController::ResetTimers(bool resetInter) {
  if (resetInter) timeShowInter = Now();
  timeShowAppOpen = Now();
  canShowAppOpen = false;
}

void AdsController::Update() {
  if (!canShowAppOpen && Now() - timeShowAppOpen > kAppOpenRearm_s) canShowAppOpen = true;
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
