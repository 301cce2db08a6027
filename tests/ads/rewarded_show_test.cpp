// The rewarded advert's way through the controller: not ready, shown and watched, shown
// and closed early, failed to show. Only a watched advert completes; the screens rely on
// the skip callback to carry on after the other two.
#include "../state/headless_game_fixture.h"
#include "ads/AdsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "puzzle/LevelScene.h"

namespace {

class RewardedShowTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(3);
    OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
    Frames(1);
  }

  static AdsController& Ads() { return *AdsController::Instance(); }

  // A loaded advert that counts its shows.
  void Load() {
    Ads().rewardedAdvert = {[] { return true; }, [this] { ++_shows; }};
  }

  void Request() {
    Ads().ShowRewarded([this] { ++_completed; }, [this] { ++_skipped; });
  }

  int _shows = 0;
  int _completed = 0;
  int _skipped = 0;
};

TEST_F(RewardedShowTest, NotReadyShowsTheNoticeAndCallsNeither) {
  Request();
  EXPECT_TRUE(DontDestroyManager::Instance().canvasNoAds->activeSelf());
  Seconds(1.1);
  EXPECT_FALSE(DontDestroyManager::Instance().canvasNoAds->activeSelf());
  EXPECT_EQ(_completed + _skipped, 0);
}

TEST_F(RewardedShowTest, WatchedToItsEndCompletesOnceATenthOfASecondAfterTheClose) {
  Load();
  Seconds(1);
  Request();
  EXPECT_EQ(_shows, 1);
  EXPECT_FLOAT_EQ(Ads().timeShowInter, static_cast<float>(Time::time()));
  EXPECT_FALSE(Ads().canShowAppOpen);
  EXPECT_FALSE(DontDestroyManager::Instance().canvasNoAds->activeSelf());
  Seconds(5);
  const float closedAt = static_cast<float>(Time::time());
  Ads().OnRewardedAdClosed(true);
  Frames(3);
  EXPECT_EQ(_completed, 0);
  Frames(5);
  EXPECT_EQ(_completed, 1);
  EXPECT_EQ(_skipped, 0);
  EXPECT_GT(Ads().timeShowInter, closedAt);  // the timers reset after onComplete
}

TEST_F(RewardedShowTest, ClosedEarlyOrFailedToShowSkipsWithoutReward) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "failed to show" : "closed early");
    _completed = _skipped = 0;
    Load();
    Request();
    if (failed) {
      Ads().OnRewardedAdFailedToShow();
    } else {
      Ads().OnRewardedAdClosed(false);
    }
    Seconds(0.5);
    EXPECT_EQ(_skipped, 1);
    EXPECT_EQ(_completed, 0);
  }
}

}  // namespace
