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
#include "puzzle/LevelScene.h"

namespace {

class AdsControllerTest : public HeadlessGameTest {
 protected:
  // A game whose house network fills the given kinds, run until the remote advert
  // configuration is in and the start-up loads have answered.
  void StartWithFill(std::initializer_list<EAdKind> filled) {
    StartGame(5);
    for (EAdKind kind : filled) House().Behaviour().Of(kind).fill = 1;
    OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    for (int frame = 0; frame < 500 && !remote->keysGenerated; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    ASSERT_TRUE(remote->keysGenerated);
    Seconds(2);
    ASSERT_TRUE(Ads().initialized);
  }

  static AdsController& Ads() { return *AdsController::Instance(); }
  static HouseAdNetwork& House() { return *Services::HouseAds(); }
  static HouseAdScreen* Shown() { return FindObjectOfType<HouseAdScreen>(); }
  static bool CloseVisible() {
    GameObject* close = FindNamedControl("UIHouseAd.closeBtn");
    return close && close->activeInHierarchy();
  }
  static void PressClose() {
    GameObject* close = FindNamedControl("UIHouseAd.closeBtn");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->GetComponent<Button>()->Click());
  }
  size_t RevenueLines() const {
    std::ifstream in(_dir.Path() / "data" / "revenue.jsonl");
    size_t lines = 0;
    for (std::string line; std::getline(in, line);) lines += !line.empty();
    return lines;
  }
  void WatchToTheEndAndClose() {
    Seconds(House().Behaviour().Of(EAdKind::Rewarded).duration_s + 0.1);
    ASSERT_TRUE(CloseVisible());
    PressClose();
  }
};

TEST_F(AdsControllerTest, ARewardedAdvertWatchedToItsEndPaysOnceAfterItCloses) {
  StartWithFill({EAdKind::Rewarded});
  ASSERT_TRUE(Ads().IsRewardedReady());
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
  Frames(1);
  EXPECT_EQ(paid, 0) << "the reward waits 0.1 s of real time after the close";
  Seconds(0.2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(RevenueLines(), revenueBefore + 1);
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
  Seconds(0.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(AdsControllerTest, PausingAndResumingDuringARewardedAdvertShowsNothingOverItAndPaysOnce) {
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
  Seconds(1.2);
  EXPECT_FALSE(DontDestroyManager::Instance().canvasNoAds->activeSelf());
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(AdsControllerTest, AShowThatFailsSkipsWithoutPayingAndTheNextAdvertLoads) {
  StartWithFill({EAdKind::Rewarded});
  House().Behaviour().Of(EAdKind::Rewarded).failNextShows = 1;
  int paid = 0, skipped = 0;
  Ads().ShowRewarded([&] { ++paid; }, [&] { ++skipped; });
  Seconds(0.5);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Shown(), nullptr);
  Seconds(2);
  ASSERT_TRUE(Ads().IsRewardedReady());
  Ads().ShowRewarded([&] { ++paid; }, [&] { ++skipped; });
  Frames(2);
  WatchToTheEndAndClose();
  Seconds(0.5);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(skipped, 1);
}

TEST_F(AdsControllerTest, AFailedLoadLeavesThatKindEmptyForTheRun) {
  StartGame(5);
  House().Behaviour().Of(EAdKind::Rewarded).fill = 1;
  House().Behaviour().Of(EAdKind::Rewarded).failNextLoads = 1;
  OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
  Seconds(5);
  EXPECT_FALSE(Ads().IsRewardedReady());
  EXPECT_EQ(House().Describe()["kinds"]["rewarded"]["loads"], 1);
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
  EXPECT_EQ(called, 1);

  Seconds(3);
  ASSERT_TRUE(Ads().IsInterstitialReady());
  Ads().ShowInterstitial(3, [&] { ++called; });
  Frames(2);
  EXPECT_EQ(Shown(), nullptr) << "a second interstitial within the gap";
  Seconds(30);
  Ads().ShowInterstitial(3, [&] { ++called; });
  Frames(2);
  EXPECT_NE(Shown(), nullptr) << "the gap has passed";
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
  Seconds(House().Behaviour().Of(EAdKind::AppOpen).closableAfter_s + 0.1);
  PressClose();
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1);

  // One that fails to show gives the time back as well.
  Seconds(1);
  ASSERT_TRUE(Ads().IsAppOpenAdsReady());
  House().Behaviour().Of(EAdKind::AppOpen).failNextShows = 1;
  Ads().canShowAppOpen = true;
  Ads().ShowAppOpenAd();
  EXPECT_EQ(Time::timeScale(), 0);
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
