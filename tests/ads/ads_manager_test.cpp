// The multi-network manager with no network adapter behind it: show requests end at once
// with their outcome, order lists are replaced only by non-empty ones, and each ending
// writes its analytics event with the context parameters.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../state/headless_game_fixture.h"
#include "ads/AdsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace {

// Each test calls one manager in an otherwise empty scene and reads the outcome from three places:
// the callbacks passed in, the manager's configuration, and the events written to the analytics
// file. The advert events are static members of the manager, so a listener added by a test stays
// until it is removed. With no adapter present, a request has its outcome by the time the call
// returns, and the tests check it without running further frames.
class AdsManagerTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(9);
    OpenEmptyScene();
    GameObject* object = GameObject::Create("AdsManager");
    _manager = object->AddComponent<AdsManager>();
    // The tests read this optional through ->, so it must hold a value; the defaults also supply
    // the order list checked later.
    _manager->adConfigData = AdConfigData{};
    Frames(1);
  }

  // Reads the whole file again on each call. Blank lines are skipped because the parser throws on
  // them, and a missing file gives an empty list.
  std::vector<nlohmann::json> Events() const {
    std::ifstream in(_dir.Path() / "data" / "analytics.jsonl");
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
  }

  AdsManager* _manager = nullptr;
};

TEST_F(AdsManagerTest, ARewardRequestFailsAtOnceAndWritesItsEnd) {
  int failed = -1, completed = 0;
  std::string error;
  // The listener writes to a local of this test, so it has to be removed before the test ends.
  const auto listener = AdsManager::OnRewardedAdFailed.Add([&](int32_t, const std::string& text) { error = text; });
  EXPECT_FALSE(_manager->ShowRewardAds([&](int32_t) { ++completed; }, [&](int32_t network) { failed = network; }, {}));
  AdsManager::OnRewardedAdFailed.Remove(listener);
  // The counter starts at -1, so 0 shows that the callback ran and was given network 0, which the
  // event below names "None".
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(error, "can't show");
  EXPECT_EQ(completed, 0);
  const std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "ads_reward_end");
  EXPECT_EQ(events[0]["params"]["ads_network"], "None");
  EXPECT_EQ(events[0]["params"]["status"], "failed");
  EXPECT_EQ(events[0]["params"]["error"], "can't show");
  EXPECT_EQ(events[0]["params"]["country"], "None") << "context parameters are added";
}

TEST_F(AdsManagerTest, AnInterstitialRequestClosesAtOnceAndTakesAPositiveInterval) {
  int closed = 0;
  EXPECT_FALSE(_manager->ShowInterstitialAds(40, [&](int32_t) { ++closed; }, "menu", {}));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(_manager->adConfigData->timeIntervalInterstitial, 40);
  // An interval of 0 leaves the stored 40 in place, and the request accepts an empty callback.
  _manager->ShowInterstitialAds(0, {}, "menu", {});
  EXPECT_EQ(_manager->adConfigData->timeIntervalInterstitial, 40);

  // Raised by hand, as no adapter is there to report a close. The single event found afterwards
  // also shows that the two requests above wrote none of their own.
  AdsManager::OnInterstitialAdClosed.Invoke(2);
  const std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "ads_interstitial_close");
  EXPECT_EQ(events[0]["params"]["ads_network"], "AdMob");
}

TEST_F(AdsManagerTest, OrdersChangeOnlyForNonEmptyListsAndBannerHeightsFollowTheScreen) {
  _manager->SetOrderRewardAds({});
  EXPECT_EQ(_manager->adConfigData->rewardAdOrder, (AdNetworkOrder{2, 5, 6}));
  // The given list replaces the whole order and is not merged with it.
  _manager->SetOrderRewardAds({16});
  EXPECT_EQ(_manager->adConfigData->rewardAdOrder, (AdNetworkOrder{16}));
  // Both sides of each step are tested: up to 400 the height is 32, from 401 to 720 it is 50, and
  // from 721 it is 90.
  EXPECT_EQ(AdsManager::GetBannerAdsHeight(400), 32);
  EXPECT_EQ(AdsManager::GetBannerAdsHeight(401), 50);
  EXPECT_EQ(AdsManager::GetBannerAdsHeight(720), 50);
  EXPECT_EQ(AdsManager::GetBannerAdsHeight(721), 90);
  EXPECT_EQ(AdNetworkName(5), "UnityAds");
  EXPECT_EQ(AdNetworkName(99), "None");
}

TEST_F(AdsManagerTest, ABannerRequestAsksEachNetworkOfItsOrderAndNoKindIsReady) {
  LogCapture log;
  EXPECT_FALSE(_manager->ShowBannerAds({2, 16}));
  EXPECT_TRUE(_manager->endShowBannerWhenStart);
  // The old banner is hidden first, then the networks are asked in the order given; AdMob's
  // failure does not keep IronSource from being asked.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"<color=red>HideBannerAds Start</color>",
                                                   "<color=green>ShowBannerAds Start</color>",
                                                   "AdsManager.ShowBannerAd type:AdMob",
                                                   "AdsManager.ShowBannerAd type:IronSource"}));
  EXPECT_FALSE(_manager->IsRewardAdsReady());
  EXPECT_FALSE(_manager->IsRewardInterstitialAdsReady());
  EXPECT_FALSE(_manager->IsVideoAdsReady());
  EXPECT_FALSE(_manager->IsBannerAdsReady());
  EXPECT_FALSE(_manager->ShowVideoAds());
  EXPECT_EQ(AdsManager::GetBannerAdsWidth(), Screen::width());
}

}  // namespace
