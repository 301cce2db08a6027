// The win popup over a won level of the real level scene: its timeline, the bars and the
// record they leave, the coins paid on each way out and where each way leads.
#include <algorithm>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "puzzle/screens/LevelsPanel.h"
#include "rewards/UIChallengePanel.h"
#include "rewards/UINewSkinPopup.h"
#include "state/AudioManager.h"
#include "state/PrefManager.h"
#include "state/screens/PanelManager.h"
#include "win_fixture.h"

namespace {

// Takes the list by value, so the result of TakePlayed can be passed straight in. A test that
// looks for two sounds keeps the list in a variable first and searches it twice.
bool Played(std::vector<std::string> played, const char* name) {
  return std::find(played.begin(), played.end(), name) != played.end();
}

// The three lists given to Rewards are the reward levels of the tube, the background and the
// chest, in that order. The waits add up to a running clock from the win, and each appearance is
// checked just before and just after it is due, so coming early fails as well as coming late.
TEST_F(WinPopupTest, NormalTimelineShowsBadgeBarsAndThenTheChoices) {
  Rewards({5, 10}, {8}, {6});
  PlayAndWin(4);
  EXPECT_TRUE(Popup().IsShown());
  // 0.7 s and then 0.1 s more bracket the badge: it must still be hidden at 0.7 s and shown by 0.8
  // s.
  Seconds(0.7);
  EXPECT_FALSE(Visible(Popup()._getCoinFirst));
  Seconds(0.1);
  EXPECT_TRUE(Visible(Popup()._getCoinFirst));
  EXPECT_EQ(Popup().rewardCoin->text, "+" + std::to_string(GameSettingScriptable::Instance().CoinBasic));
  EXPECT_FALSE(Visible(Popup().progressHolder));
  Seconds(0.5);  // 1.3 s
  EXPECT_TRUE(Visible(Popup().progressHolder));
  EXPECT_TRUE(Visible(Popup()._progressTube));
  EXPECT_TRUE(Visible(Popup()._progressBG));
  EXPECT_TRUE(Visible(Popup()._chestBtn));
  // The fills end at 1.75 + 0.5 = 2.25 s, so at 2.4 s the captions, the fills and the record must
  // all hold their final values.
  Seconds(1.1);  // 2.4 s: bars scaled in (1.75 s) and filled (0.5 s)
  EXPECT_EQ(Popup()._tubeProgressText->text, "4 / 5");
  EXPECT_EQ(Popup()._themeProgressText->text, "4 / 8");
  // The next chest is at level 6 with none before it, so the bar stands at 4 / 6 = 66.7%, shown
  // rounded.
  EXPECT_EQ(Popup()._chestProgressText->text, "67%");
  EXPECT_FLOAT_EQ(Popup()._tubeProgressFill->fillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(Record().percentBG, 0.5f);
  EXPECT_NEAR(Record().percentChest, 4.0f / 6.0f, 1e-6);
  EXPECT_EQ(Popup()._iconTubeReward->sprite, "");  // skin 15 has no collection picture in the settings
  Seconds(0.6);  // 3.0 s
  EXPECT_FALSE(Visible(Popup()._watchAdsGetCoin));
  Seconds(0.1);
  EXPECT_TRUE(Visible(Popup()._watchAdsGetCoin));
  // The plain go-on button stays hidden here, because this win offers the advert and "No, thanks"
  // instead.
  EXPECT_FALSE(Visible(Popup()._coinBtn));
  Seconds(1.4);  // 4.5 s
  EXPECT_FALSE(Visible(Popup()._noThank));
  Seconds(0.1);
  EXPECT_TRUE(Visible(Popup()._noThank));
  const std::vector<std::string> played = _audio.Sfx().TakePlayed();
  EXPECT_TRUE(Played(played, "ws_sMove"));
  EXPECT_TRUE(Played(played, "ws_sDing"));
}

// The record is carried from one win to the next, so the order of the rows matters: each fill
// starts from what the win before it stored.
TEST_F(WinPopupTest, TubeBarFollowsTheRewardLevelsAcrossWins) {
  Rewards({5, 10}, {}, {});
  // tempTube is the last reward level reached and the base of the next bar. Winning 5 sets it to
  // 5, so level 6 counts (6 - 5) of (10 - 5), which gives "1 / 5" and 0.2.
  const struct { int32_t level; const char* caption; float percent; int32_t tempTube; } wins[] = {
      {3, "3 / 5", 0.6f, 0}, {4, "4 / 5", 0.8f, 0}, {5, "5 / 5", 1.0f, 5}, {6, "1 / 5", 0.2f, 5}};
  for (const auto& win : wins) {
    SCOPED_TRACE(win.level);
    LogCapture log;
    PlayAndWin(win.level);
    Seconds(1.8);  // the bars start filling at 1.75 s
    // Only a tenth of the fill has run here. The 0.6 floor matters for level 6: a bar running down
    // from the stored 1 would still be near 0.92 and fail, while one started from 0 is near 0.02.
    EXPECT_LE(Popup()._tubeProgressFill->fillAmount(), std::max(win.percent, 0.6f));
    Seconds(0.6);
    EXPECT_EQ(Popup()._tubeProgressText->text, win.caption);
    EXPECT_FLOAT_EQ(Record().percentTube, win.percent);
    EXPECT_EQ(Record().tempTube, win.tempTube);
    UINewSkinPopup& offer = *DontDestroyManager::Instance().NewSkinPopup;
    // The clock is at 2.4 s and the offer is due at 1.75 + 1 = 2.75 s, so it must be closed even
    // for level 5. The next wait leads to 2.9 s, past that moment.
    EXPECT_FALSE(offer.IsShown());
    Seconds(0.5);  // the offer follows 1 s after the bars start
    EXPECT_EQ(offer.IsShown(), win.level == 5);
    // Closed in every round, so that an offer left open by level 5 cannot trip the closed check of
    // level 6.
    offer.HidePopup();
  }
}

// Sets up by hand the record that winning level 5 would leave, then wins level 8: (8 - 5) / (10 -
// 5) = 0.6 is the new target.
TEST_F(WinPopupTest, FullBarStartsItsNextFillFromZero) {
  Rewards({5, 10}, {}, {});
  Record().tempTube = 5;
  Record().percentTube = 1;
  PlayAndWin(8);
  // 0.1 s into a 0.5 s fill the bar has made a fifth of its way: about 0.12 when it starts from 0,
  // about 0.92 if it started from 1.
  Seconds(1.75 + 0.1);
  EXPECT_LT(Popup()._tubeProgressFill->fillAmount(), 0.2f);  // from 0 toward 0.6, not down from 1
  Seconds(0.6);
  EXPECT_FLOAT_EQ(Record().percentTube, 0.6f);
}

TEST_F(WinPopupTest, ReachedChestIsRecordedHighlightedAndResetByTheClaim) {
  Rewards({}, {}, {4, 9});
  // The new chest is checked as growth over this size, so the test does not depend on what the
  // record held before.
  const std::size_t chestsBefore = Record().chestCollection.size();
  PlayAndWin(4);
  Seconds(2.4);
  EXPECT_EQ(Popup()._chestProgressText->text, "100%");
  EXPECT_TRUE(Visible(Popup().bgWin));
  ASSERT_EQ(Record().chestCollection.size(), chestsBefore + 1);
  EXPECT_EQ(Record().chestCollection.back().level, 4);
  EXPECT_EQ(Record().chestCollection.back().count, 4);
  EXPECT_EQ(Record().tempChest, 4);
  // Called directly in place of the claim. It empties the bar on screen, while the second win
  // below shows that the reached level 4 still serves as the base.
  Popup().ResetChest();
  EXPECT_EQ(Popup()._chestProgressText->text, "0%");
  EXPECT_FLOAT_EQ(Popup()._chestProgressFill->fillAmount(), 0);
  EXPECT_FALSE(Visible(Popup().bgWin));

  // With base 4 and the next chest at 9, level 5 is (5 - 4) / (9 - 4) = 20%. Level 5 is no chest
  // level, so the collection must not grow again.
  PlayAndWin(5);
  Seconds(2.4);
  EXPECT_EQ(Popup()._chestProgressText->text, "20%");
  EXPECT_FLOAT_EQ(Record().percentChest, 0.2f);
  EXPECT_EQ(Record().chestCollection.size(), chestsBefore + 1);
}

TEST_F(WinPopupTest, NoRewardAheadHidesThatBar) {
  // Covers both ways to have nothing ahead: the only tube reward, at 2, is already behind level 4,
  // and the chest list is empty. The background reward at 9 keeps its bar, which shows that each
  // bar is hidden on its own.
  Rewards({2}, {9}, {});
  PlayAndWin(4);
  Seconds(2.4);
  EXPECT_FALSE(Visible(Popup()._progressTube));
  EXPECT_TRUE(Visible(Popup()._progressBG));
  EXPECT_FALSE(Visible(Popup()._chestBtn));
  EXPECT_EQ(Popup()._tubeProgressText->text, "");
}

TEST_F(WinPopupTest, FirstTwoLevelsOnlyGoOnWithoutCoins) {
  Rewards({5}, {}, {});
  // The caption names the level the button leads to, one above the level won.
  for (const auto& [level, caption] : {std::pair{1, "Level 2"}, std::pair{2, "Level 3"}}) {
    SCOPED_TRACE(level);
    const int32_t coins = DontDestroyManager::Coins();
    PlayAndWin(level);
    // 4.7 s is past the moment each choice appears on the normal timeline, so a hidden control
    // here is one left out and not one still to come.
    Seconds(4.7);
    EXPECT_FALSE(Visible(Popup()._getCoinFirst));
    EXPECT_FALSE(Visible(Popup()._watchAdsGetCoin));
    EXPECT_FALSE(Visible(Popup()._noThank));
    ASSERT_TRUE(Visible(Popup()._coinBtn));
    EXPECT_EQ(Popup().nextLevel->text, caption);
    EXPECT_TRUE(Popup()._coinBtn->Click());
    EXPECT_FALSE(AudioManager::Instance().Pause());
    Frames(3);
    EXPECT_EQ(Board().Level.no, level);  // 0.1 s of real time first
    Seconds(0.1);
    EXPECT_EQ(Board().Level.no, level + 1);
    // The balance is compared with the one read before this win, so a payment at any point, from
    // the win to the next level, would show.
    EXPECT_EQ(DontDestroyManager::Coins(), coins);
  }
}

TEST_F(WinPopupTest, DecliningPaysTheBasicCoinsAndGoesOnTwoSecondsLater) {
  Rewards({5}, {}, {});
  DontDestroyManager::SetCoins(40);
  PlayAndWin(4);
  Seconds(4.7);
  // Throws away the sounds played so far, so that the coin sound found below must come from the
  // tap.
  _audio.Sfx().TakePlayed();
  ASSERT_TRUE(Popup()._noThank->Click());
  const int32_t paid = GameSettingScriptable::Instance().CoinBasic;
  // The balance is paid at once on the tap, while the text still shows the old 40 and counts up
  // later. Leaving early therefore cannot lose the coins.
  EXPECT_EQ(DontDestroyManager::Coins(), 40 + paid);
  EXPECT_TRUE(Visible(Popup()._showCoin));
  EXPECT_FALSE(Visible(Popup()._watchAdsGetCoin));
  EXPECT_FALSE(Visible(Popup()._noThank));
  EXPECT_FALSE(Visible(Popup()._getCoinFirst));
  EXPECT_EQ(Popup().tarGetTextCoin->text, "40");
  EXPECT_TRUE(Played(_audio.Sfx().TakePlayed(), "ws_Coin"));
  // 1.95 s and then 0.1 s more bracket the two seconds between the tap and the next level.
  Seconds(1.95);
  EXPECT_EQ(Board().Level.no, 4);
  EXPECT_NE(Popup().tarGetTextCoin->text, "40");  // the first coins have landed and the count runs
  Seconds(0.1);
  EXPECT_EQ(Board().Level.no, 5);
  EXPECT_FALSE(AudioManager::Instance().Pause());
}

// Every branch of the bonus advert leaves a way out: with no advert ready, a failed show
// or an advert closed before its end the popup goes on as if it had not been asked
// ("No, thanks" on its timeline, the basic coins on leaving); a watched one pays the bonus.
TEST_F(WinPopupTest, AdvertBonusBranchesAllLeadOn) {
  enum class Advert { NotReady, FailsToShow, ClosedEarly, Watched };
  const struct {
    const char* name;
    Advert advert;
    double tapAt_s;  // before or after "No, thanks" is due (4.55 s)
  } cases[] = {
      {"not ready, early tap", Advert::NotReady, 3.2},    {"not ready, late tap", Advert::NotReady, 4.7},
      {"fails to show", Advert::FailsToShow, 3.2},       {"closed early, early tap", Advert::ClosedEarly, 3.2},
      {"closed early, late tap", Advert::ClosedEarly, 4.7}, {"watched", Advert::Watched, 3.2},
  };
  const GameSettingScriptable& settings = GameSettingScriptable::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rewards({5}, {}, {});
    DontDestroyManager::SetCoins(0);
    AdsController& ads = *AdsController::Instance();
    int shows = 0;
    ads.rewardedAdvert = {};
    // The first callable answers whether an advert is ready, the second is called to show it. The
    // second holds a reference to this round's counter, so the advert is replaced at the start of
    // each round and cleared after the loop.
    if (c.advert != Advert::NotReady) ads.rewardedAdvert = {[] { return true; }, [&shows] { ++shows; }};
    PlayAndWin(4);
    Seconds(c.tapAt_s);
    ASSERT_TRUE(Popup()._watchAdsGetCoin->Click());
    if (c.advert == Advert::NotReady) {
      EXPECT_TRUE(DontDestroyManager::Instance().canvasNoAds->activeSelf());
    } else {
      EXPECT_EQ(shows, 1);
      // An early tap at 3.2 s brings the clock to 5.2 s, well past 4.55 s, so "No, thanks" would
      // be visible by now if the advert did not hold it back.
      Seconds(2);  // the advert plays past the time "No, thanks" is due: it stays put aside
      EXPECT_FALSE(Visible(Popup()._noThank));
      EXPECT_FALSE(Visible(Popup()._getCoinFirst));
      // The test plays the advert's part: nothing ends the show until one of these calls reports
      // how it went.
      if (c.advert == Advert::FailsToShow) ads.OnRewardedAdFailedToShow();
      if (c.advert == Advert::ClosedEarly) ads.OnRewardedAdClosed(false);
      if (c.advert == Advert::Watched) ads.OnRewardedAdClosed(true);
    }
    if (c.advert == Advert::Watched) {
      EXPECT_EQ(DontDestroyManager::Coins(), 0);  // paid 0.1 s after the close
      Seconds(0.15);
      EXPECT_EQ(DontDestroyManager::Coins(), settings.CoinWatchVideo);
      EXPECT_FALSE(Visible(Popup()._watchAdsGetCoin));
      EXPECT_FALSE(Visible(Popup()._noThank));
      // The level must change between 2.55 s and 2.7 s after the close, which is later than the
      // two seconds after "No, thanks".
      Seconds(2.4);
      EXPECT_EQ(Board().Level.no, 4);
      Seconds(0.15);
      EXPECT_EQ(Board().Level.no, 5);
      continue;
    }
    EXPECT_EQ(DontDestroyManager::Coins(), 0);
    EXPECT_TRUE(Visible(Popup()._getCoinFirst));
    EXPECT_TRUE(Visible(Popup()._watchAdsGetCoin));
    // After an early tap with no advert this waits 1.4 s, up to 4.6 s on the clock. After a late
    // tap at 4.7 s it waits 0 s, so the button has to be back at once.
    Seconds(std::max(0.0, 4.6 - c.tapAt_s));  // "No, thanks" keeps its time of the timeline
    ASSERT_TRUE(Visible(Popup()._noThank));
    ASSERT_TRUE(Popup()._noThank->Click());
    // The round began with 0 coins, so this equality also proves that no part of the bonus was
    // paid.
    EXPECT_EQ(DontDestroyManager::Coins(), settings.CoinBasic);
    Seconds(2.1);
    EXPECT_EQ(Board().Level.no, 5);
  }
  AdsController::Instance()->rewardedAdvert = {};
}

// An advert that is not there, or closed at once, does not bring "No, thanks" early.
TEST_F(WinPopupTest, NoThanksKeepsItsTimeAfterAShortAdvertBranch) {
  for (const bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "closed early" : "not ready");
    Rewards({5}, {}, {});
    AdsController& ads = *AdsController::Instance();
    ads.rewardedAdvert = {};
    if (ready) ads.rewardedAdvert = {[] { return true; }, [] {}};
    PlayAndWin(4);
    Seconds(3.2);
    ASSERT_TRUE(Popup()._watchAdsGetCoin->Click());
    // The advert takes 0.3 s of the timeline: 3.2 + 0.3 + 1.0 = 4.5 s, still before 4.55 s, and
    // the last 0.1 s passes it. Both branches must keep to the same clock.
    Seconds(0.3);
    if (ready) ads.OnRewardedAdClosed(false);
    Seconds(1.0);  // 4.5 s
    EXPECT_FALSE(Visible(Popup()._noThank));
    Seconds(0.1);
    EXPECT_TRUE(Visible(Popup()._noThank));
  }
  AdsController::Instance()->rewardedAdvert = {};
}

TEST_F(WinPopupTest, LastLevelLeadsBackToTheMenu) {
  Rewards({}, {}, {});
  // A copy of the settings: the change takes effect only when SetSettings hands it back. With the
  // limit equal to the level won, there is no next level to go to.
  GameSettingScriptable settings = GameSettingScriptable::Instance();
  settings.MaxLevelGame = 4;
  SetSettings(settings);
  PlayAndWin(4);
  Seconds(4.7);
  ASSERT_TRUE(Popup()._noThank->Click());
  Seconds(2.1);
  EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(WinPopupTest, NormalWinUnlocksTheLevelsChallenge) {
  Rewards({}, {}, {});
  Store().levelChallenges = {{4, 100, 30}};
  PlayAndWin(4);
  // Read with no wait after the win, so the unlock must not depend on the popup's timeline. The
  // assertion also guards back(), which is undefined on an empty list.
  ASSERT_FALSE(Record().levelChallengeUnlock.empty());
  const SaveLevelChallenge& unlocked = Record().levelChallengeUnlock.back();
  EXPECT_EQ(unlocked.level, 4);
  EXPECT_EQ(unlocked.reward, 30);
  EXPECT_TRUE(unlocked.hasUnlock);
  EXPECT_FALSE(unlocked.hasDone);
}

TEST_F(WinPopupTest, ChallengeWinPaysItsRewardAndReturnsToTheMenu) {
  // Each way starts from 0 coins, so the watched advert pays 120 in place of the 30, not on top of
  // it.
  const struct { bool watch; int32_t paid; } ways[] = {{false, 30}, {true, 120}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.watch ? "advert" : "declined");
    // Rewards at 20 lie ahead of level 7 and would give an ordinary win its bars, so the hidden
    // bars below come from the challenge mode.
    Rewards({20}, {20}, {20});
    Store().levelChallenges = {{7, 100, 30}};
    Record().isChallengeMode = true;
    SaveLevelChallenge bought;
    // Assigning through the base class fills only the part shared with the level's challenge; the
    // flags of the saved record are set separately below.
    static_cast<LevelChallenge&>(bought) = {7, 100, 30};
    bought.hasUnlock = bought.hasPurchase = true;
    Record().levelChallengeUnlock = {bought};
    DontDestroyManager::SetCoins(0);
    LogCapture log;
    PlayAndWin(7);
    EXPECT_TRUE(Record().levelChallengeUnlock[0].hasDone);
    EXPECT_FALSE(Record().levelChallengeUnlock[0].hasPurchase);
    Seconds(0.8);
    EXPECT_TRUE(Visible(Popup()._getCoinFirst));
    EXPECT_EQ(Popup().rewardCoin->text, "+30");
    // Without bars the choices come sooner: the advert is offered by 2.6 s and "No, thanks" by 4.1
    // s, when an ordinary win still hides them.
    Seconds(1.8);  // 2.6 s
    EXPECT_EQ(Popup().coinWatchAds->text, "+120");
    EXPECT_TRUE(Visible(Popup()._watchAdsGetCoin));
    EXPECT_FALSE(Visible(Popup().progressHolder));
    Seconds(1.5);  // 4.1 s
    ASSERT_TRUE(Visible(Popup()._noThank));
    if (way.watch) {
      AdsController& ads = *AdsController::Instance();
      ads.rewardedAdvert = {[] { return true; }, [] {}};
      ASSERT_TRUE(Popup()._watchAdsGetCoin->Click());
      ads.OnRewardedAdClosed(true);
      ads.rewardedAdvert = {};
      Seconds(0.12);  // the completion runs 0.1 s after the close
    } else {
      ASSERT_TRUE(Popup()._noThank->Click());
    }
    EXPECT_EQ(DontDestroyManager::Coins(), way.paid);
    // Both ways leave about two seconds after the payment. When declined the checks fall 1.9 s and
    // 2.1 s after the tap, when watched 2.02 s and 2.22 s after the close.
    Seconds(1.9);
    EXPECT_EQ(SceneName(), "Main");
    Seconds(0.2);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_TRUE(DontDestroyManager::Instance().ChallengePanel->IsShown()) << "the challenge list is shown again";
    // Closed by hand, so that the next round's check cannot be met by the panel this round opened.
    DontDestroyManager::Instance().ChallengePanel->HidePopup();
    Seconds(0.3);
  }
}

TEST_F(WinPopupTest, StoreReviewIsAskedOnceAtLevelThree) {
  Rewards({}, {}, {});
  int asked = 0;
  UIWinPopup::OnReviewRequested.Add(this, [&asked] { ++asked; });
  // Level 4 goes first to show that the request belongs to level 3 itself and not to each level
  // from there on. The stored ShowRate key then marks it as made, and the second win of level 3
  // asks nothing.
  PlayAndWin(4);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(PrefManager::HasKey("ShowRate"));
  PlayAndWin(3);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(PrefManager::GetInt("ShowRate"), 1);
  PlayAndWin(3);
  EXPECT_EQ(asked, 1);
  // The handler refers to a local variable, so it has to be removed before the test returns.
  UIWinPopup::OnReviewRequested.RemoveOwner(this);
}

TEST_F(WinPopupTest, PayingWhileABarFillsStopsTheFillAndKeepsTheStoredValue) {
  Rewards({5}, {}, {});
  Record().percentTube = 0.25f;
  PlayAndWin(4);
  Seconds(1.75 + 0.2);
  // 0.2 s into the 0.5 s fill from 0.25 toward 0.8, the bar stands near 0.47.
  const float shown = Popup()._tubeProgressFill->fillAmount();
  EXPECT_GT(shown, 0.25f);
  // The handler is called directly because "No, thanks" is not on screen this early.
  Popup().HandleNoThank_Click();
  // Long enough for the rest of the fill to have ended. The record takes the new value only from a
  // finished fill, so it must still hold 0.25, and the bar must stay where it was stopped.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Record().percentTube, 0.25f);
  EXPECT_FLOAT_EQ(Popup()._tubeProgressFill->fillAmount(), shown);
}

}  // namespace

namespace {

// A level won again from the level list: no counter moves, nothing is paid, no bar fills,
// and the one button leads back to the menu with the level list open.
TEST_F(WinPopupTest, ReplayedLevelPaysNothingAndLeadsBackToTheLevelList) {
  Rewards({20}, {20}, {20});
  // Level 5 lies below the unlocked 9, so playing it is a replay. Both counters are set to known
  // values that must come through unchanged.
  DontDestroyManager::SetLevelUnlock(9);
  DontDestroyManager::SetCoins(40);
  DontDestroyManager::LoadReplay(DontDestroyManager::GetLevel(5));
  Frames(3);
  ASSERT_TRUE(Board().IsReplay);
  Board().OverTheGame();
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 9);
  // Past the whole timeline of an ordinary win, so the controls hidden here are left out and not
  // merely late.
  Seconds(6);
  EXPECT_TRUE(Visible(Popup()._coinBtn));
  EXPECT_EQ(Popup().nextLevel->text, "Levels");
  EXPECT_FALSE(Visible(Popup()._noThank));
  EXPECT_FALSE(Visible(Popup()._watchAdsGetCoin));
  EXPECT_FALSE(Visible(Popup().progressHolder));
  ASSERT_TRUE(Popup()._coinBtn->Click());
  Seconds(0.5);
  EXPECT_EQ(SceneName(), "MainMenu");
  EXPECT_EQ(DontDestroyManager::Coins(), 40);
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 9);
  EXPECT_TRUE(PanelManager::levelsPanel->IsOpen());
}

}  // namespace
