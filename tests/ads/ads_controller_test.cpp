// The advert controller on the house network in a headless game: rewarded adverts pay
// exactly once and only through their own request, failures never block or pay, the
// interstitial keeps its level and gap rules, the app-open advert holds the game's time,
// and every paid impression leaves a revenue report.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "../state/headless_game_fixture.h"
#include "ads/AdLoadRetry.h"
#include "ads/AdsController.h"
#include "ads/analytics/RemoteConfigManager.h"
#include "app/Scenes.h"
#include "app/driver/NamedControls.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseAdScreen.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"

namespace {

// The tests drive the controller through the house network, whose fill, failures and delays are
// set per advert kind, and judge it by callbacks, the advert screen in the scene, the network's
// own counters and the revenue file. The game has to be started before House() or Ads() is used,
// since both dereference their pointer unchecked. Behaviour meant for the start-up loads has to be
// set after StartGame and before the first scene opens. Frames and Seconds then move the game on,
// so the order of waits and checks in a test is part of what it proves.
class AdsControllerTest : public HeadlessGameTest {
 protected:
  // A game whose house network fills the given kinds, run until the remote advert
  // configuration is in and the start-up loads have answered.
  void StartWithFill(std::initializer_list<EAdKind> filled) {
    StartGame(5);
    // Set before the scene opens so that the start-up loads already see it. Kinds not named keep
    // the network's default, which the test with an empty list relies on to have nothing ready.
    for (EAdKind kind : filled) House().Behaviour().Of(kind).fill = 1;
    OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // The configuration arrives in real time, not in game frames, so each frame also sleeps 2 ms;
    // 500 frames allow at least 1 s.
    for (int frame = 0; frame < 500 && !remote->keysGenerated; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    // A failed ASSERT leaves only this helper, and the calling test carries on after it.
    ASSERT_TRUE(remote->keysGenerated);
    Seconds(2);
    ASSERT_TRUE(Ads().initialized);
  }

  // Level 1's board once it takes taps, with the first pour (tube 0 into tube 1) under way.
  LevelManager& StartAPour() {
    LevelManager* board = nullptr;
    // The instance is read again after each frame because it can still be null while the level is
    // being set up.
    for (int frame = 0; frame < 900 && !(board && board->IsInPlay()); ++frame) {
      Frames(1);
      board = LevelManager::Instance();
    }
    EXPECT_TRUE(board && board->IsInPlay());
    board->OnClickHolder(*board->Holders()[0]);
    Frames(1);
    board->OnClickHolder(*board->Holders()[1]);
    Frames(1);
    // The locked board is the state the interstitial tests need: a request made now has to wait.
    EXPECT_TRUE(board->LockActionButton()) << "the pour is playing out";
    return *board;
  }
  // Frames until the board is still (at most 10 s), with no advert on screen meanwhile.
  void SettleWithoutAdvert(const LevelManager& board) {
    // The advert check comes before each frame, so the frame that frees the board is not checked:
    // the waiting interstitial may rightly appear from then on.
    for (int frame = 0; frame < 600 && board.LockActionButton(); ++frame) {
      ASSERT_EQ(Shown(), nullptr) << "an interstitial cut into the pour";
      Frames(1);
    }
    ASSERT_FALSE(board.LockActionButton());
  }
  static AdsController& Ads() { return *AdsController::Instance(); }
  static HouseAdNetwork& House() { return *Services::HouseAds(); }
  static HouseAdScreen* Shown() { return FindObjectOfType<HouseAdScreen>(); }
  // A control that is absent and one that is inactive both count as not closable yet.
  static bool CloseVisible() {
    GameObject* close = FindNamedControl("UIHouseAd.closeBtn");
    return close && close->activeInHierarchy();
  }
  static void PressClose() {
    GameObject* close = FindNamedControl("UIHouseAd.closeBtn");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->GetComponent<Button>()->Click());
  }
  // Counts the non-empty lines; a file that does not exist yet gives 0, so it can be called before
  // the first paid impression.
  size_t RevenueLines() const {
    std::ifstream in(_dir.Path() / "data" / "revenue.jsonl");
    size_t lines = 0;
    for (std::string line; std::getline(in, line);) lines += !line.empty();
    return lines;
  }
  // Waits the whole duration plus 0.1 s however much has already played, so it can be called at
  // any point of a rewarded show.
  void WatchToTheEndAndClose() {
    Seconds(House().Behaviour().Of(EAdKind::Rewarded).duration_s + 0.1);
    ASSERT_TRUE(CloseVisible());
    PressClose();
  }
};

TEST_F(AdsControllerTest, ARewardedAdvertWatchedToItsEndPaysOnceAfterItCloses) {
  StartWithFill({EAdKind::Rewarded});
  ASSERT_TRUE(Ads().IsRewardedReady());
  // The count before the show is the baseline, so the test asks for one new line and not for a
  // total.
  const size_t revenueBefore = RevenueLines();
  int paid = 0;
  Ads().ShowRewarded([&] { ++paid; });
  Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_FALSE(Ads().IsRewardedReady());  // the shown one is used up; the next is loading
  Seconds(5);
  EXPECT_FALSE(CloseVisible()) << "a rewarded advert cannot be closed before its end";
  EXPECT_EQ(paid, 0);
  WatchToTheEndAndClose();
  // One frame is about 0.017 s, well inside the 0.1 s delay; the 0.2 s that follow go past it.
  Frames(1);
  EXPECT_EQ(paid, 0) << "the reward waits 0.1 s of real time after the close";
  Seconds(0.2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(RevenueLines(), revenueBefore + 1);
  // Five more seconds would bring out a late second payment, and they give the next load time to
  // finish.
  Seconds(5);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(Ads().IsRewardedReady()) << "the next rewarded advert was requested after the show";
}

TEST_F(AdsControllerTest, ARequestWhileOneIsPlayingNeitherTakesNorDoublesItsReward) {
  StartWithFill({EAdKind::Rewarded});
  int first = 0, second = 0;
  Ads().ShowRewarded([&] { ++first; });
  Frames(2);
  Ads().ShowRewarded([&] { ++second; });  // nothing else ready: the notice, no callback
  EXPECT_TRUE(Ads().isNoAdsActive);
  WatchToTheEndAndClose();
  // Half a second outlasts the 0.1 s reward delay, so a callback kept from the second request
  // would have run by now.
  Seconds(0.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(AdsControllerTest, PausingAndResumingDuringARewardedAdvertShowsNothingOverItAndPaysOnce) {
  // The app-open kind is filled too, so the zero shows below mean it was held back and not that it
  // had no advert.
  StartWithFill({EAdKind::Rewarded, EAdKind::AppOpen});
  int paid = 0;
  Ads().ShowRewarded([&] { ++paid; });
  Frames(2);
  for (int i = 0; i < 3; ++i) {
    OnApplicationPause(true);
    Frames(1);
    OnApplicationPause(false);
    Frames(1);
  }
  EXPECT_EQ(House().Describe()["kinds"]["appOpen"]["shows"], 0) << "no app-open advert over a playing one";
  WatchToTheEndAndClose();
  Seconds(0.5);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsControllerTest, NoFillMeansTheNoticeAndNoCallbackAndPlayGoesOn) {
  StartWithFill({});
  EXPECT_FALSE(Ads().IsRewardedReady());
  EXPECT_FALSE(Ads().IsInterstitialReady());
  EXPECT_FALSE(Ads().IsAppOpenAdsReady());
  int paid = 0;
  Ads().ShowRewarded([&] { ++paid; });
  EXPECT_TRUE(DontDestroyManager::Instance().canvasNoAds->activeSelf());
  // Nothing is tapped in these 1.2 s, so the notice has to hide itself.
  Seconds(1.2);
  EXPECT_FALSE(DontDestroyManager::Instance().canvasNoAds->activeSelf());
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(AdsControllerTest, AShowThatFailsSkipsWithoutPayingAndTheNextAdvertLoads) {
  StartWithFill({EAdKind::Rewarded});
  // Only one show fails, so the second request below can play normally.
  House().Behaviour().Of(EAdKind::Rewarded).failNextShows = 1;
  int paid = 0, skipped = 0;
  Ads().ShowRewarded([&] { ++paid; }, [&] { ++skipped; });
  Seconds(0.5);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Shown(), nullptr);
  Seconds(2);
  ASSERT_TRUE(Ads().IsRewardedReady());
  // Both requests add to the same two counters: the final 1 and 1 mean the failed show only
  // skipped and the good one only paid.
  Ads().ShowRewarded([&] { ++paid; }, [&] { ++skipped; });
  Frames(2);
  WatchToTheEndAndClose();
  Seconds(0.5);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(skipped, 1);
}

TEST(AdLoadRetry, EachFailureInARowWaitsTwiceAsLongUpToTheCeiling) {
  // The wait is 10 s doubled for each further failure: the fifth gives 10 x 16 = 160 and the sixth
  // 320. The seventh would give 640 and stays at 320. At 1000 failures plain doubling would be far
  // beyond a float's range, so that case needs the ceiling as well.
  const std::pair<int, float> cases[] = {{1, 10}, {2, 20}, {3, 40}, {5, 160}, {6, 320}, {7, 320}, {1000, 320}};
  for (const auto& [failures, delay_s] : cases) EXPECT_EQ(LoadRetryDelay(failures), delay_s) << failures;
}

// A kind whose load failed is not left empty for the run: it is asked again, later each
// time, and an advert that finally loads can be shown.
TEST_F(AdsControllerTest, AFailedLoadIsTriedAgainLaterEachTimeUntilOneLoads) {
  // StartWithFill is not used here because the failures, like the fill, must be in place before
  // the scene makes its first loads.
  StartGame(5);
  House().Behaviour().Of(EAdKind::Rewarded).fill = 1;
  House().Behaviour().Of(EAdKind::Rewarded).failNextLoads = 2;
  House().Behaviour().Of(EAdKind::Interstitial).fill = 1;
  House().Behaviour().Of(EAdKind::Interstitial).failNextLoads = 1;
  OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
  // Reads the network's own count of load requests, so it also sees those that failed.
  auto loads = [](const char* kind) { return House().Describe()["kinds"][kind]["loads"].get<int>(); };
  Seconds(5);
  ASSERT_TRUE(Ads().initialized);
  EXPECT_FALSE(Ads().IsRewardedReady());
  EXPECT_EQ(loads("rewarded"), 1);
  Seconds(LoadRetryDelay(1));
  EXPECT_EQ(loads("rewarded"), 2) << "the first retry comes after the first wait";
  EXPECT_FALSE(Ads().IsRewardedReady());
  EXPECT_TRUE(Ads().IsInterstitialReady()) << "the interstitial's one failure was retried as well";
  // With waits of 10 and 20 s the third load is due about 30 s after the first failure. Counted
  // from the scene's opening, this check stands at 5 + 10 + 17 = 32 s and the next at 36 s, so the
  // load has to fall between them.
  Seconds(LoadRetryDelay(2) - 3);
  EXPECT_EQ(loads("rewarded"), 2) << "the second wait is longer";
  Seconds(4);
  EXPECT_EQ(loads("rewarded"), 3);
  ASSERT_TRUE(Ads().IsRewardedReady());

  int paid = 0;
  Ads().ShowRewarded([&] { ++paid; });
  Frames(2);
  WatchToTheEndAndClose();
  Seconds(0.5);
  EXPECT_EQ(paid, 1);
  // A retry timer left over from the earlier failures would add a fifth load in this minute; the
  // fourth is the one that replaces the shown advert.
  Seconds(60);
  EXPECT_EQ(loads("rewarded"), 4) << "loaded after the show, nothing more asked";
}

// Native loads that fail are asked again too, so a view waiting for one gets it.
TEST_F(AdsControllerTest, FailedNativeLoadsAreAskedAgainAndTheStackFillsUp) {
  StartGame(5);
  House().Behaviour().Of(EAdKind::Native).fill = 1;
  House().Behaviour().Of(EAdKind::Native).failNextLoads = 3;
  OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
  Seconds(5);
  ASSERT_TRUE(Ads().initialized);
  EXPECT_EQ(Ads().nativeAds.size(), 0u);
  // Three failures in a row reach a wait of 40 s at most, so 41 s more is enough for the last
  // retry to be made and answered.
  Seconds(LoadRetryDelay(3) + 1);
  EXPECT_EQ(Ads().nativeAds.size(), 3u) << "each failed load was asked again";
}

TEST_F(AdsControllerTest, InterstitialsKeepTheLevelRuleAndTheGapAndCallBackAfterTheClose) {
  StartWithFill({EAdKind::Interstitial});
  ASSERT_TRUE(Ads().IsInterstitialReady());
  // The packaged advert configuration: more than 2 levels won, 30 s apart.
  int called = 0;
  Ads().ShowInterstitial(2, [&] { ++called; });
  Frames(2);
  EXPECT_EQ(Shown(), nullptr) << "level 2 is not above the threshold";

  Ads().ShowInterstitial(3, [&] { ++called; });
  Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_FALSE(CloseVisible());
  Seconds(House().Behaviour().Of(EAdKind::Interstitial).closableAfter_s + 0.1);
  PressClose();
  Frames(1);
  // Two requests have been made but the count is 1, so the one refused at level 2 has not run its
  // callback.
  EXPECT_EQ(called, 1);

  Seconds(3);
  // An advert is ready again, so the refusal that follows can only come from the gap.
  ASSERT_TRUE(Ads().IsInterstitialReady());
  Ads().ShowInterstitial(3, [&] { ++called; });
  Frames(2);
  EXPECT_EQ(Shown(), nullptr) << "a second interstitial within the gap";
  // With the 3 s above, at least 33 s have passed since the close, more than the 30 s gap.
  Seconds(30);
  Ads().ShowInterstitial(3, [&] { ++called; });
  Frames(2);
  EXPECT_NE(Shown(), nullptr) << "the gap has passed";
}

TEST_F(AdsControllerTest, AnInterstitialAskedForDuringAPourWaitsUntilTheBoardIsStill) {
  StartWithFill({EAdKind::Interstitial});
  ASSERT_TRUE(Ads().IsInterstitialReady());
  // The pour must be under way before the request; on a still board the advert would not have to
  // wait.
  const LevelManager& board = StartAPour();
  int called = 0;
  Ads().ShowInterstitial(3, [&] { ++called; });
  EXPECT_TRUE(Ads().IsInterstitialWaiting());
  SettleWithoutAdvert(board);
  Frames(2);
  ASSERT_NE(Shown(), nullptr) << "shown once the pour has settled";
  EXPECT_FALSE(Ads().IsInterstitialWaiting());
  Seconds(House().Behaviour().Of(EAdKind::Interstitial).closableAfter_s + 0.1);
  PressClose();
  Frames(1);
  EXPECT_EQ(called, 1);
}

TEST_F(AdsControllerTest, AnInterstitialWaitingForAPourIsDroppedWhenTheRulesNoLongerAllowIt) {
  StartWithFill({EAdKind::Interstitial});
  const LevelManager& board = StartAPour();
  int called = 0;
  Ads().ShowInterstitial(3, [&] { ++called; });
  // The level and gap rules allowed this request when it was made. Restarting the gap afterwards
  // shows that they are checked again when the board comes to rest.
  Ads().ResetTimers(true);  // as a rewarded advert shown meanwhile would: the gap starts again
  SettleWithoutAdvert(board);
  // Leaves time for a late show, yet stays far inside the restarted 30 s gap.
  Seconds(2);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(Ads().IsInterstitialWaiting());
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(Ads().IsInterstitialReady()) << "the advert is kept for a later request";
}

TEST_F(AdsControllerTest, TheAppOpenAdvertHoldsTheGameTimeUntilItCloses) {
  StartWithFill({EAdKind::AppOpen});
  ASSERT_TRUE(Ads().IsAppOpenAdsReady());
  Ads().canShowAppOpen = true;
  Ads().ShowAppOpenAd();
  Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(Ads().IsAppOpenAdsReady());
  // The advert becomes closable while the time scale is 0, so its own countdown must not follow
  // game time, or it could never be closed.
  Seconds(House().Behaviour().Of(EAdKind::AppOpen).closableAfter_s + 0.1);
  PressClose();
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1);

  // One that fails to show gives the time back as well.
  Seconds(1);
  ASSERT_TRUE(Ads().IsAppOpenAdsReady());
  House().Behaviour().Of(EAdKind::AppOpen).failNextShows = 1;
  // Set again so that the second show does not depend on what the first one did to the flag.
  Ads().canShowAppOpen = true;
  Ads().ShowAppOpenAd();
  // Time stops with the call itself, before the failure is known, so the failure path has to
  // restore it too or the game would stay frozen.
  EXPECT_EQ(Time::timeScale(), 0);
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
