// The challenge list on the real first scene and packaged challenge table: the cards'
// states, paying coins for a first play, the replay for an advert on every branch of the
// advert, go, the coin and close buttons, and the hand-overs from the menu, the gameplay
// back button and the win popup.
#include <gtest/gtest.h>

#include <string>

#include "../state/headless_game_fixture.h"
#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"
#include "rewards/UIChallengePanel.h"
#include "rewards/UIChallengePrefab.h"
#include "rewards/WinHandOver.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/screens/MenuScene.h"
#include "state/screens/UICoinPopup.h"
#include "state/screens/UIMenuPanel.h"

namespace {

// Drives the challenge list through its real panel, cards and buttons. A test sets the number of
// levels won and the flags in the player record, opens the list, clicks, and then reads both the
// card's visible parts and the record. The record is the lasting state and the cards are a view of
// it, so a test that changes the record while the list is open calls ShowPopup again before it
// looks at a card. Panel, record and managers are reached through singletons, so the game must be
// started and the first scene opened before any helper is used.
class ChallengePanelTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(9);
    OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); }, [](Scene& scene) { BuildMenuScene(scene); });
  }

  static PlayerData& Record() { return DataManager::Instance().playerData; }
  static DontDestroyManager& Manager() { return DontDestroyManager::Instance(); }
  static UIChallengePanel& Panel() { return static_cast<UIChallengePanel&>(*Manager().ChallengePanel); }
  // Opens the list with `won` levels won; answers card `place` (1-based).
  UIChallengePrefab& Open(int32_t won, int place = 1) {
    DontDestroyManager::SetLevelUnlock(won);
    Panel().ShowPopup();
    Frames(20);
    // The 1-based place becomes a list index here, and at() throws for a place outside the list.
    return *Panel().levelChallenges.at(static_cast<size_t>(place - 1));
  }
  // Adds the card's record with only the unlock flag raised here. It returns the record by
  // reference, so a test can set hasDone or hasPurchase on the same entry.
  static SaveLevelChallenge& Unlocked(const LevelChallenge& c) {
    SaveLevelChallenge& record = Record().AddLevelChallenge(c);
    record.hasUnlock = true;
    return record;
  }
  // Asks for activity in the whole hierarchy, so an object under a hidden parent counts as not
  // shown even when its own flag is on.
  static bool Shown(const GameObject* object) { return object->activeInHierarchy(); }
  static bool Shown(const Button* button) { return button->gameObject().activeInHierarchy(); }
};

// The five states of a card, and a card whose main level is not won yet.
TEST_F(ChallengePanelTest, CardsShowTheirState) {
  // The three flags on the first line go into SetState; the rest is what the card must then show.
  struct Case {
    const char* name;
    bool unlock, done, purchase;
    bool greyed, lock, tick, open, go, coin, ads;
  };
  // A purchase decides between go and the two ways to pay: an unlocked card asks for coins, a won
  // one for an advert, and a bought one shows go in both cases. The tick follows done alone, so
  // "bought again" shows tick and go together.
  const Case cases[] = {
      {"locked", false, false, false, true, true, false, false, false, false, false},
      {"for sale", true, false, false, false, true, false, false, false, true, false},
      {"bought", true, false, true, false, false, false, true, true, false, false},
      {"won", true, true, false, false, false, true, false, false, false, true},
      {"bought again", true, true, true, false, false, true, true, true, false, false},
  };
  // One card runs through all the rows, so each SetState must also hide what the row before had
  // shown.
  UIChallengePrefab& card = Open(10, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    card.SetState(c.unlock, c.done, c.purchase);
    EXPECT_EQ(card.numberTxt->text, "2");
    EXPECT_EQ(Shown(card.cardInActive), c.greyed);
    EXPECT_EQ(card.completeLevelTxt->gameObject().activeSelf(), c.greyed);
    EXPECT_EQ(Shown(card.iconLock), c.lock);
    EXPECT_EQ(Shown(card.iconTick), c.tick);
    EXPECT_EQ(Shown(card.iconUnlock), c.open);
    EXPECT_EQ(Shown(card.goBtn), c.go);
    EXPECT_EQ(Shown(card.playCoinBtn), c.coin);
    EXPECT_EQ(Shown(card.playAdsBtn), c.ads);
  }
  card.Init();  // no record: locked, with its main level's caption
  EXPECT_TRUE(Shown(card.cardInActive));
  EXPECT_EQ(card.completeLevelTxt->text, "Level " + std::to_string(card.data.level));
  EXPECT_FALSE(Shown(card.buttons));
}

TEST_F(ChallengePanelTest, CardsFollowTheTableInOrderAPageAtATime) {
  Record().AddLevelChallenge(DataManager::Instance().levelChallenges.at(1));  // a record with every flag false
  UIChallengePrefab& first = Open(10);
  const auto& table = DataManager::Instance().levelChallenges;
  // Stops the test on a size mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(Panel().levelChallenges.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(Panel().levelChallenges[i]->data.level, table[i].level);
    EXPECT_EQ(Panel().levelChallenges[i]->index, static_cast<int>(i) + 1);
  }
  EXPECT_TRUE(Shown(Panel().levelChallenges[1]->cardInActive)) << "a record alone does not unlock a card";
  EXPECT_TRUE(first.gameObject().activeInHierarchy());
  // The first card of the list that is checked to lie on the second page.
  UIChallengePrefab& thirteenth = *Panel().levelChallenges.at(12);
  EXPECT_FALSE(thirteenth.gameObject().activeInHierarchy());
  EXPECT_EQ(Panel()._pageText->text, "1 / 4");
  EXPECT_FALSE(Panel()._prevPageBtn->interactable);
  ASSERT_TRUE(Panel()._nextPageBtn->Click());
  EXPECT_TRUE(thirteenth.gameObject().activeInHierarchy());
  EXPECT_FALSE(first.gameObject().activeInHierarchy());
  EXPECT_EQ(Panel()._pageText->text, "2 / 4");
}

TEST_F(ChallengePanelTest, OpensOnThePageOfTheFurthestReachedCard) {
  const auto& table = DataManager::Instance().levelChallenges;
  // Winning exactly the main level of the thirteenth card makes it the furthest reached. Page()
  // counts from 0, so 1 is the page shown as "2 / 4".
  Open(table.at(12).level);
  EXPECT_EQ(Panel().Page(), 1);
}

TEST_F(ChallengePanelTest, ExactPriceIsPaidAndGoShowsAtOnceAndStays) {
  UIChallengePrefab& card = Open(20);
  Unlocked(card.data);
  Panel().ShowPopup();
  // Exactly the price, the smallest balance that may buy; it must leave 0.
  DontDestroyManager::SetCoins(card.data.unlockCost);
  // Drops the sounds played so far, so the list checked below holds only those of this click.
  _audio.Sfx().TakePlayed();
  ASSERT_TRUE(card.playCoinBtn->Click());
  // The balance falls at the click itself, while the price text on the card counts down over the
  // following seconds.
  EXPECT_EQ(DontDestroyManager::Coins(), 0);
  EXPECT_TRUE(Shown(card.goBtn));
  EXPECT_FALSE(Shown(card.playCoinBtn));
  EXPECT_TRUE(Shown(card.iconUnlock));
  EXPECT_EQ(_audio.Sfx().TakePlayed(), (std::vector<std::string>{"ws_Btn", "ws_Coin"}));
  ASSERT_NE(card.saveLevel, nullptr);
  EXPECT_TRUE(card.saveLevel->hasPurchase);
  EXPECT_GT(card.coinHolder->childCount(), 0) << "coins fly to the card";
  Seconds(3);
  EXPECT_EQ(card.playCoinTxt->text, "0") << "the price counted down";
  EXPECT_TRUE(Shown(card.goBtn));
  Panel().ShowPopup();  // the refresh after the purchase keeps it
  EXPECT_TRUE(Shown(card.goBtn));
}

TEST_F(ChallengePanelTest, TooFewCoinsOpenTheCoinPopupAndChangeNothingElse) {
  UIChallengePrefab& card = Open(20);
  // One coin short, the largest balance that must be refused.
  DontDestroyManager::SetCoins(card.data.unlockCost - 1);
  ASSERT_TRUE(Record().levelChallengeUnlock.empty());
  // Calls the handler directly, because a card without a record is locked and shows no button to
  // click.
  card.HandlePlayCoinButton_Click();
  EXPECT_TRUE(Manager().CoinPopup->IsShown());
  EXPECT_EQ(DontDestroyManager::Coins(), card.data.unlockCost - 1);
  // A refused purchase still creates the card's record, but with every flag false, so the card
  // stays locked.
  ASSERT_EQ(Record().levelChallengeUnlock.size(), 1u);
  const SaveLevelChallenge& made = Record().levelChallengeUnlock[0];
  EXPECT_EQ(made.level, card.data.level);
  EXPECT_FALSE(made.hasUnlock || made.hasPurchase || made.hasDone);
}

TEST_F(ChallengePanelTest, ReplayForAnAdvertOnEveryBranch) {
  UIChallengePrefab& card = Open(20);
  SaveLevelChallenge& won = Unlocked(card.data);
  // Unlocked and done without a purchase is the state that offers the advert.
  won.hasDone = true;
  Panel().ShowPopup();
  ASSERT_TRUE(Shown(card.playAdsBtn));

  // No advert ready: the notice shows, the card keeps its replay, the list can be closed.
  ASSERT_TRUE(card.playAdsBtn->Click());
  EXPECT_TRUE(Manager().canvasNoAds->activeSelf());
  EXPECT_TRUE(Shown(card.playAdsBtn));
  EXPECT_FALSE(Record().levelChallengeUnlock[0].hasPurchase);
  Seconds(1.2);
  EXPECT_FALSE(Manager().canvasNoAds->activeSelf());
  EXPECT_TRUE(Panel().close->interactable);

  // An advert that closes without being watched grants nothing.
  ASSERT_TRUE(card.playAdsBtn->Click());
  // The skip callback may be unset, and calling an empty std::function would throw.
  if (AdsController::Instance()->OnRewardedSkiped) AdsController::Instance()->OnRewardedSkiped();
  EXPECT_TRUE(Shown(card.playAdsBtn));
  EXPECT_FALSE(Record().levelChallengeUnlock[0].hasPurchase);

  // Watched: go shows, and stays after the list is closed and opened again.
  ASSERT_TRUE(AdsController::Instance()->OnRewardedCompleted);
  // Calling the callback by hand plays the part of an advert watched to its end. It raises
  // hasPurchase and leaves hasDone, which is why go and the tick show together afterwards.
  AdsController::Instance()->OnRewardedCompleted();
  EXPECT_TRUE(Record().levelChallengeUnlock[0].hasPurchase);
  EXPECT_TRUE(Shown(card.goBtn));
  EXPECT_FALSE(Shown(card.playAdsBtn));
  ASSERT_TRUE(Panel().close->Click());
  Seconds(0.5);
  EXPECT_FALSE(Panel().IsShown());
  Panel().ShowPopup();
  Frames(20);
  EXPECT_TRUE(Shown(card.goBtn));
  EXPECT_TRUE(Shown(card.iconTick));
}

TEST_F(ChallengePanelTest, GoStartsTheChallengeBoardAndThePanelHides) {
  UIChallengePrefab& card = Open(20);
  Unlocked(card.data).hasPurchase = true;
  // Set by hand, since this test does not come through the menu button that turns the mode on.
  Record().isChallengeMode = true;
  Panel().ShowPopup();
  ASSERT_TRUE(card.goBtn->Click());
  Frames(2);
  ASSERT_NE(LevelManager::Instance(), nullptr);
  // The board is numbered by the card's main level from the table, not by the card's place in the
  // list.
  EXPECT_EQ(LevelManager::Instance()->Level.no, card.data.level);
  EXPECT_TRUE(LevelManager::Instance()->IsChallengeMode());
  // The board is already loaded while the panel is still closing; it is gone only after the next
  // half second.
  EXPECT_TRUE(Panel().IsShown());
  Seconds(0.5);
  EXPECT_FALSE(Panel().IsShown());
}

TEST_F(ChallengePanelTest, CloseLeavesChallengeModeTheWinPopupDoesNot) {
  Record().isChallengeMode = true;
  Open(20);
  ASSERT_TRUE(Panel().coin_Btn->Click());
  EXPECT_TRUE(Manager().CoinPopup->IsShown());
  Manager().CoinPopup->HidePopup();
  ASSERT_TRUE(Panel().close->Click());
  // The mode ends at the click, before the panel has finished hiding.
  EXPECT_FALSE(Record().isChallengeMode);
  Seconds(0.5);
  EXPECT_FALSE(Panel().IsShown());

  // Raised again because the close button has just cleared it; otherwise the last check could not
  // tell whether this way of opening keeps the mode.
  Record().isChallengeMode = true;
  OpenChallengePanel();  // after a challenge win
  EXPECT_TRUE(Panel().IsShown());
  EXPECT_TRUE(Record().isChallengeMode);
}

TEST_F(ChallengePanelTest, MenuChallengeButtonSetsTheModeAndOpensTheList) {
  DontDestroyManager::SetLevelUnlock(15);
  DontDestroyManager::LoadScene("MainMenu");
  // The scene change needs frames to take effect before the menu can be found.
  Frames(2);
  UIMenuPanel* menu = FindObjectOfType<UIMenuPanel>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->_challengeBtn->Click());
  EXPECT_TRUE(Record().isChallengeMode);
  EXPECT_TRUE(Panel().IsShown());
}

}  // namespace
