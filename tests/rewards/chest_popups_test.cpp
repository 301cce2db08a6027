// The chests on the real game: a chest reached by a win is recorded and paid in one go,
// the claim popup plays it out and doubles it once for a completed advert (also after it
// has closed), and the chest popup tells the next chest or opens one that was missed.
#include <algorithm>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "rewards/UIChestPopup.h"
#include "rewards/UIClaimChestPopup.h"
#include "state/PlayerDataJson.h"
#include "state/PrefManager.h"
#include "win_fixture.h"

namespace {

class ChestPopupsTest : public WinPopupTest {
 protected:
  // Chests at 4 (2 hints, 50 coins) and 10 (1 undo, 1 extra tube, 20 coins).
  void TwoChests() {
    Rewards({}, {}, {});
    Store().chestItems = {{4, {Item{.hint = 2, .coin = 50}}}, {10, {Item{.undo = 1, .addtube = 1, .coin = 20}}}};
    Store().RewardLevelPresets();
    DontDestroyManager::SetCoins(100);
    DontDestroyManager::SetHints(1);
  }
  static UIClaimChestPopup& Claim() { return *DontDestroyManager::Instance().ClaimChestPopup; }
  static UIChestPopup& Chest() { return static_cast<UIChestPopup&>(*DontDestroyManager::Instance().ChestPopup); }
  // The record as the store holds it now.
  static PlayerData StoredRecord() { return *PlayerDataFromJson(PrefManager::GetString("PlayerData")).value; }
  static void AdvertCompletes() { AdsController::Instance()->OnRewardedCompleted(); }

  // Wins level 4 and waits until the claim popup offers its two choices.
  void WinTheFirstChest() {
    PlayAndWin(4);
    Seconds(2.3);  // the chest bar completes at 1.75 s + its 0.5 s scale
    ASSERT_EQ(Record().tempChest, 4);
    Seconds(0.35);
    ASSERT_TRUE(Claim().IsShown());
    Seconds(3.2);  // opened at 1 s, the open clip, then 1 s to no-thanks
    ASSERT_TRUE(Visible(Claim().noThanksBtn));
  }
};

TEST_F(ChestPopupsTest, ReachedChestIsRecordedAndPaidInOneWriteThenShownOpening) {
  TwoChests();
  PlayAndWin(4);
  Seconds(2.0);  // the chest bar completes when the bars start, at 1.75 s
  // Paid the moment it is recorded, and the stored record already holds it.
  EXPECT_EQ(DontDestroyManager::Coins(), 150);
  EXPECT_EQ(DontDestroyManager::Hints(), 3);
  EXPECT_EQ(StoredRecord().tempChest, 4);
  EXPECT_EQ(StoredRecord().chestCollection.back().level, 4);
  Seconds(0.3);  // the claim popup 0.3 s after the bar
  ASSERT_TRUE(Claim().IsShown());
  EXPECT_FALSE(Visible(Claim().stage));  // a second of nothing while it loads
  Seconds(0.8);
  EXPECT_TRUE(Visible(Claim().stage));
  EXPECT_FALSE(Visible(Claim().undoIcon));
  EXPECT_TRUE(Visible(Claim().hintIcon));
  EXPECT_FALSE(Visible(Claim().addTubeIcon));
  EXPECT_TRUE(Visible(Claim().coinIcon));
  EXPECT_EQ(Claim().hintTxt->text, "x2");
  EXPECT_EQ(Claim().coinTxt->text, "x50");
  const std::vector<std::string> played = _audio.Sfx().TakePlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), "ws_Open_Chest"), played.end());
  // No-thanks waits for the open clip (1.05 s) and one more second.
  Seconds(1.9);
  EXPECT_FALSE(Visible(Claim().noThanksBtn));
  Seconds(0.2);
  EXPECT_TRUE(Visible(Claim().noThanksBtn));
  EXPECT_TRUE(Visible(Claim().claimBtn));
}

TEST_F(ChestPopupsTest, AdvertDoublesOnceAndTheCountersCountTheWholeChest) {
  TwoChests();
  WinTheFirstChest();
  ASSERT_TRUE(Claim().claimBtn->Click());
  ASSERT_TRUE(Claim().claimBtn->Click());  // a double tap asks twice ...
  AdvertCompletes();
  AdvertCompletes();  // ... and a completion reported twice still pays once
  EXPECT_EQ(DontDestroyManager::Coins(), 200);
  EXPECT_EQ(DontDestroyManager::Hints(), 5);
  EXPECT_EQ(StoredRecord().tempChest, 4);
  Seconds(0.3);
  EXPECT_EQ(Claim().hintTxt->text, "x4");
  EXPECT_EQ(Claim().coinTxt->text, "x100");
  EXPECT_EQ(Claim().coinBar->text, "100");  // from the balance before the chest
  EXPECT_EQ(Claim().hintClick->text, "1");
  Seconds(2.1);  // coins land within 1.9 s, then count for 0.9 s
  EXPECT_EQ(Claim().hintClick->text, "5");
  Seconds(1.0);
  EXPECT_EQ(Claim().coinBar->text, "200");
  Seconds(1.0);
  EXPECT_FALSE(Claim().IsShown());
  EXPECT_EQ(Popup()._chestProgressText->text, "0%");  // the win popup's bar is reset
  EXPECT_FALSE(Visible(Popup().bgWin));
}

TEST_F(ChestPopupsTest, NoThanksCountsTheChestOnceAndALateAdvertStillPays) {
  TwoChests();
  WinTheFirstChest();
  ASSERT_TRUE(Claim().claimBtn->Click());  // no advert is ready: the notice shows, the choice stays
  EXPECT_TRUE(Visible(Claim().noThanksBtn));
  ASSERT_TRUE(Claim().noThanksBtn->Click());
  EXPECT_FALSE(Claim().noThanksBtn->Click());  // hidden at once: a second tap finds nothing
  EXPECT_EQ(Claim().coinBar->text, "100");
  Seconds(3.0);
  EXPECT_EQ(Claim().coinBar->text, "150");
  EXPECT_EQ(DontDestroyManager::Coins(), 150);
  Seconds(1.0);
  ASSERT_FALSE(Claim().IsShown());
  AdvertCompletes();  // the advert asked for before the choice finishes now
  EXPECT_EQ(DontDestroyManager::Coins(), 200);
  EXPECT_EQ(DontDestroyManager::Hints(), 5);
  AdvertCompletes();
  EXPECT_EQ(DontDestroyManager::Coins(), 200);
}

TEST_F(ChestPopupsTest, ChestPopupWaitsForTheNextChestOrOpensOneThatWasMissed) {
  TwoChests();
  DontDestroyManager::SetLevelUnlock(4);
  Record().tempChest = 4;
  Chest().ShowPopup();
  Seconds(0.3);
  EXPECT_TRUE(Visible(Chest().reachText));
  EXPECT_FALSE(Visible(Chest().openBtn));
  EXPECT_EQ(Chest().reachText->text, "Clear level 10 to open!!!");
  ASSERT_TRUE(Chest().continueBtn->Click());
  Seconds(0.3);
  EXPECT_FALSE(Chest().IsShown());

  // Level 10 won, but its chest never recorded (the win popup was left early).
  DontDestroyManager::SetLevelUnlock(10);
  Chest().ShowPopup();
  Seconds(0.3);
  ASSERT_TRUE(Visible(Chest().openBtn));
  EXPECT_FALSE(Visible(Chest().reachText));
  ASSERT_TRUE(Chest().openBtn->Click());
  Chest().openBtn->Click();  // a second tap while it shrinks pays nothing more
  EXPECT_EQ(DontDestroyManager::Coins(), 120);
  EXPECT_EQ(DontDestroyManager::Undos(), 1);
  EXPECT_EQ(DontDestroyManager::AddTubes(), 1);
  EXPECT_EQ(StoredRecord().tempChest, 10);
  Seconds(1.1);
  ASSERT_TRUE(Claim().IsShown());
  EXPECT_EQ(Claim().undoTxt->text, "x1");
  EXPECT_EQ(Claim().coinTxt->text, "x20");
  Seconds(3.0);
  ASSERT_TRUE(Claim().noThanksBtn->Click());
  Seconds(3.0);
  EXPECT_FALSE(Claim().IsShown());  // no win popup behind: it only hides

  Chest().ShowPopup();  // recorded now: waiting for a chest that is not there
  Seconds(0.3);
  EXPECT_FALSE(Visible(Chest().openBtn));
  EXPECT_EQ(DontDestroyManager::Coins(), 120);
}

}  // namespace
