#pragma once
// The advert controller, show side: what screens call to show rewarded, interstitial and
// app-open adverts, the rules that decide whether one shows, and the notice shown when
// no rewarded advert is ready. Timers use game time.
//
// The load side (consent, the advertising SDK, loading each advert) is not built yet:
// until it is, no advert of any kind is ever loaded, so rewarded requests show the
// no-advert notice, interstitials never show and app-open requests only toggle the
// arming flag. The rewarded advert already has the hand-over the load side will use
// (`rewardedAdvert` and the two notifications), so screens can be tested on every branch.
#include <cstdint>
#include <functional>

#include "ads/AdsConfig.h"

#include "platform/engine/Routine.h"
#include "platform/singletons/FlaggedSingleton.h"

class GameObject;

class AdsController : public FlaggedSingleton<AdsController> {
 public:
  float timeShowInter = -60;    // game time of the last interstitial or rewarded show
  float timeShowAppOpen = -10;  // game time of the last full-screen show of any kind
  bool canShowAppOpen = true;   // an app-open advert may show at the next request
  std::function<void()> OnRewardedCompleted;
  std::function<void()> OnRewardedSkiped;
  std::function<void()> OnInterstitialClosed;
  GameObject* noAdsNotice = nullptr;  // the no-advert notice, set by the scene builder
  bool isNoAdsActive = false;   // the no-advert notice is up, its timed hide pending
  RoutineHandle deactive;       // that timed hide

  // Keeps the callbacks (onComplete first, then the timer reset) before anything else;
  // with no rewarded advert ready shows the no-advert notice and calls neither.
  void ShowRewarded(std::function<void()> onComplete, std::function<void()> onSkip = {});
  // Shows an interstitial when the gap, the level rule (on `levelsWon`, the player's
  // levels won) and readiness allow; `callback` runs only after a shown one. Any failure
  // (no advert configuration) shows nothing.
  void ShowInterstitial(int32_t levelsWon, std::function<void()> callback = {});
  // Shows the app-open advert when armed and loaded; unarmed, it only re-arms.
  void ShowAppOpenAd();

  // The rewarded advert the load side holds: whether it can show now, and showing it.
  // Empty (nothing ever ready) until the load side fills it.
  struct RewardedAdvert {
    std::function<bool()> canShow;
    std::function<void()> show;
  };
  RewardedAdvert rewardedAdvert;

  // The shown rewarded advert closed: watched to its end, the completion runs 0.1 s of
  // real time later; closed early, the skip callback runs as for a failed show.
  void OnRewardedAdClosed(bool watchedToEnd);
  // The shown rewarded advert could not be presented: the skip callback runs.
  void OnRewardedAdFailedToShow();

  bool IsRewardedReady() const { return rewardedAdvert.canShow && rewardedAdvert.canShow(); }
  bool IsInterstitialReady() const { return false; }
  bool IsAppOpenAdsReady() const { return false; }
  void ResetTimers(bool resetInter);

 protected:
  // Re-arms the app-open advert 30 s of game time after the last full-screen show.
  void Update() override;

 private:
  void ShowNoAdsNotice();
  Routine HideNoAdsNoticeLater();
  static float Now();
};

