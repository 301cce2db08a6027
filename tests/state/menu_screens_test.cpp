// The menu scene and the shared shell popups on a headless engine with the packaged
// assets: the menu's buttons and texts, the settings switches against the player record
// and the sound service, the coin popup's advert reward, the coin counter, and the popup
// animations (also while the game clock stands still).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "headless_game_fixture.h"
#include "ads/AdsController.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/GameState.h"
#include "state/screens/MenuScene.h"
#include "rewards/ShowCoinAnim.h"
#include "state/screens/UICoinPopup.h"
#include "state/screens/UIInternetPopup.h"
#include "state/screens/UIMenuPanel.h"
#include "state/screens/UISettingPopup.h"

namespace {

// Starts a game with the level and menu scenes registered, and offers short ways to the objects
// the tests click and read. The static helpers look the objects up on each call instead of keeping
// pointers.
class MenuScreensTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(5);
    OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); }, [](Scene& scene) { BuildMenuScene(scene); });
  }

  // Opens the menu with `won` levels won; answers its panel.
  UIMenuPanel& OpenMenu(int32_t won = 0) {
    // The levels won are set before the scene is loaded, so that the menu is built from them. The
    // two frames let the scene change take place before the panel is searched for.
    DontDestroyManager::SetLevelUnlock(won);
    DontDestroyManager::LoadScene("MainMenu");
    Frames(2);
    UIMenuPanel* menu = FindObjectOfType<UIMenuPanel>();
    // An ASSERT cannot be used here, because it returns without a value and this function has to
    // return a reference.
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  // Answers the sounds played since the last call and clears them. Tests call it once and drop the
  // result just before a click, so that the next call holds only what that click played.
  std::vector<std::string> TakeSfx() { return _audio.Sfx().TakePlayed(); }
  static PlayerData& Record() { return DataManager::Instance().playerData; }
  static DontDestroyManager& Manager() { return DontDestroyManager::Instance(); }
  static UISettingPopup& Settings() { return *Manager().SettingPopup; }
  // Finds a switch by its place under the popup's panel. Its object is named after the popup and
  // the field, for instance "UISettingPopup.musicToggle".
  static GameObject& Toggle(const char* field) {
    return *Settings().gameObject().FindChild(std::string("UISettingPopup.uiSettingTransform/UISettingPopup.") +
                                              field);
  }
  // A switch has two pictures: the icon, which is the button's target graphic, and the plate,
  // which is the Image on the switch's own object. This reads the icon and PlateSprite the plate.
  static const std::string& ToggleSprite(const char* field) {
    return Toggle(field).GetComponent<Button>()->targetGraphic->sprite;
  }
  static const std::string& PlateSprite(const char* field) { return Toggle(field).GetComponent<Image>()->sprite; }

};

TEST_F(MenuScreensTest, PlayButtonNamesTheNextLevelAndStartsItOutOfChallengeMode) {
  UIMenuPanel& menu = OpenMenu(0);
  EXPECT_EQ(menu.playTxt->text, "Level 1");
  EXPECT_EQ(_audio.Music().Clip(), "ws_BGM");
  EXPECT_TRUE(_audio.Music().IsPlaying());

  // Opening the menu again loads the scene anew, so the panel has to be taken from this call; the
  // earlier reference belongs to the scene that was left.
  UIMenuPanel& again = OpenMenu(41);
  EXPECT_EQ(again.playTxt->text, "Level 42");
  // Switched on first, so that the check after the click proves the play button turns it off.
  Record().isChallengeMode = true;
  TakeSfx();
  ASSERT_TRUE(again._playBtn->Click());
  EXPECT_FALSE(Record().isChallengeMode);
  EXPECT_EQ(TakeSfx(), std::vector<std::string>{"ws_Btn"});
  Frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Main");
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->Level.no, 42);
}

// Once the last level is won the menu says so, and play leads to the last level again
// rather than to a level the table does not have. Played again it is a replay: neither its
// win raises the levels won past the table.
TEST_F(MenuScreensTest, EveryLevelWonSaysSoAndPlayReplaysTheLastLevel) {
  const int32_t last = GameSettingScriptable::Instance().MaxLevelGame;
  struct Case {
    int32_t won;
    const char* text;
    bool message;
    int32_t played;
    int32_t wonAfterTheWin;
  };
  // Kept in a named string because the cases hold only a pointer to its text, which has to stay
  // valid while the loop runs.
  const std::string beforeLast = "Level " + std::to_string(last);
  // With one level to go the win raises the count from last - 1 to last. With the last level
  // already won the count stays, and a record that is already three beyond it is neither raised
  // nor cut back.
  for (const Case c : {Case{last - 1, beforeLast.c_str(), false, last, last},
                       Case{last, "Play again", true, last, last}, Case{last + 3, "Play again", true, last, last + 3}}) {
    SCOPED_TRACE(c.won);
    UIMenuPanel& menu = OpenMenu(c.won);
    EXPECT_EQ(menu.playTxt->text, c.text);
    EXPECT_EQ(menu._allLevelsDoneText->gameObject().activeInHierarchy(), c.message);
    ASSERT_TRUE(menu._playBtn->Click());
    Frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Main");
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->Level.no, c.played);
    // Ends the level as won without playing it, so the count of levels won can be read straight
    // afterwards.
    LevelManager::Instance()->OverTheGame();
    EXPECT_EQ(DontDestroyManager::LevelUnlock(), c.wonAfterTheWin);
  }
}

TEST_F(MenuScreensTest, ChallengeButtonOpensOnlyFromTheSettingsThreshold) {
  struct Case {
    int32_t won;
    bool open;
  };
  // 14 and 15 are the two sides of the threshold. The lock and the button are checked together,
  // since they must switch at the same count.
  for (const Case c : {Case{14, false}, Case{15, true}, Case{300, true}}) {
    SCOPED_TRACE(c.won);
    UIMenuPanel& menu = OpenMenu(c.won);
    EXPECT_EQ(menu._challengeBtn->interactable, c.open);
    EXPECT_EQ(menu.unlockLevelChallenge->activeSelf(), !c.open);
    // While locked it says where it opens.
    const GameObject* lockText = menu.unlockLevelChallenge->FindChild("Caption/UIMenuPanel._challengeLockText");
    ASSERT_NE(lockText, nullptr);
    EXPECT_EQ(lockText->GetComponent<Text>()->text, "Opens at level 15");
    EXPECT_EQ(lockText->activeInHierarchy(), !c.open);
  }
}

TEST_F(MenuScreensTest, ChestBarShowsTheWayFromTheLastChestToTheNext) {
  // The chest reached last is at 4 and the next at 10, so with 7 levels won the bar shows (7 - 4)
  // / (10 - 4) = 0.5.
  Record().tempChest = 4;  // packaged chests at 4, 10, 18, ...
  UIMenuPanel& menu = OpenMenu(7);
  EXPECT_TRUE(menu._chestProgressBar->activeSelf());
  EXPECT_FLOAT_EQ(menu._chestProgressFill->fillAmount(), 0.5f);
  EXPECT_EQ(menu._chestProgressText->text, "50%");

  UIMenuPanel& beyond = OpenMenu(100000);  // no chest left ahead
  EXPECT_FALSE(beyond._chestProgressBar->activeSelf());
}

TEST_F(MenuScreensTest, CoinCounterFollowsTheCoinsWhileTheMenuIsOpen) {
  DontDestroyManager::SetCoins(250);
  OpenMenu(3);
  // This text belongs to the menu scene, so the pointer must not be used once the level is loaded
  // further down.
  const Text* count = GameObject::Find("UICoinText._coinText")->GetComponent<Text>();
  EXPECT_EQ(count->text, "250");
  DontDestroyManager::SetCoins(1234567);
  EXPECT_EQ(count->text, "1234567");  // no separators
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(4));
  Frames(2);
  DontDestroyManager::SetCoins(9);  // the menu's counter is gone: nobody writes into it
  // Exactly one listener is left in the level. If the menu's counter were still registered the
  // count would be higher, and SetCoins would call into an object of the scene that was left.
  EXPECT_EQ(DontDestroyManager::OnChangeCoin.Count(), 1u);
}

TEST_F(MenuScreensTest, SettingsOpenFromTheMenuAndCloseThroughTheCloseButton) {
  UIMenuPanel& menu = OpenMenu(3);
  ASSERT_TRUE(menu._settingBtn->Click());
  Transform& panel = *Settings().scalePanel;
  EXPECT_TRUE(Settings().IsShown());
  // Longer than the opening animation, so the panel has reached its full size when the scale is
  // read.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(panel.localScale().x, 1);

  int closes = 0;
  bool shownAtClose = false;
  // The popup is closed first because showing an open one does not take new callbacks, and the
  // test needs its own close callback in place.
  Settings().HidePopup();
  Seconds(0.3);
  ASSERT_FALSE(Settings().IsShown());
  Settings().ShowPopup({}, [&] {
    ++closes;
    shownAtClose = Settings().IsShown();
  });
  // Adding 100 makes a mix-up visible: the count would be 100 if these callbacks had replaced the
  // first ones and 101 if both had run.
  Settings().ShowPopup({}, [&] { closes += 100; });  // already shown: the first callbacks stay
  Seconds(0.3);
  TakeSfx();
  ASSERT_TRUE(Settings()._closeBtn->Click());
  EXPECT_EQ(closes, 1);
  // The close callback runs on the click itself, while the popup is still shown, and not at the
  // end of the shrinking.
  EXPECT_TRUE(shownAtClose);
  EXPECT_EQ(TakeSfx(), std::vector<std::string>{"ws_Btn"});
  Seconds(0.1);
  EXPECT_TRUE(Settings().IsShown());  // still shrinking
  // 0.25 seconds after the click in total. The popup counts as shown until its panel has shrunk to
  // 0, so the hiding takes effect between the two waits.
  Seconds(0.15);
  EXPECT_FALSE(Settings().IsShown());
  EXPECT_FLOAT_EQ(panel.localScale().x, 0);
}

// With the time scale at 0 an animation driven by game time would never advance, and a popup over
// a paused board could neither open nor close.
TEST_F(MenuScreensTest, PopupsAnimateWhileTheGameClockStandsStill) {
  Time::SetTimeScale(0);  // a paused board underneath
  Settings().ShowPopup();
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Settings().scalePanel->localScale().x, 1);
  Settings().HidePopup();
  Seconds(0.3);
  EXPECT_FALSE(Settings().IsShown());
  // The time scale is global, so it is put back to 1 rather than left standing still.
  Time::SetTimeScale(1);
}

TEST_F(MenuScreensTest, ReopeningWhileShrinkingKeepsThePopupOpen) {
  Settings().ShowPopup();
  Seconds(0.3);
  Settings().HidePopup();
  // Short enough to be still in the middle of the shrinking, so the next ShowPopup meets a hide
  // that has not finished.
  Seconds(0.1);
  Settings().ShowPopup();
  // Outlasts the rest of the interrupted shrinking. If the old hide were still running, it would
  // have closed the popup by now.
  Seconds(0.4);
  EXPECT_TRUE(Settings().IsShown());
  EXPECT_FLOAT_EQ(Settings().scalePanel->localScale().x, 1);
}

TEST_F(MenuScreensTest, SwitchesFollowTheRecordWhenOpenedAndWriteItBackWhenFlipped) {
  // Written to the record before the popup opens. Opening has to carry the stored value into the
  // sound service and the pictures, so the music must be muted without any click.
  Record().music = false;
  Settings().ShowPopup();
  Frames(2);
  EXPECT_TRUE(_audio.Music().Muted());
  EXPECT_FALSE(AudioManager::Instance().IsEnableMusic());
  EXPECT_EQ(ToggleSprite("musicToggle"), "icon/music_off");
  EXPECT_EQ(ToggleSprite("soundToggle"), "icon/sound_on");
  EXPECT_EQ(ToggleSprite("vibrateToggle"), "icon/vibrate_on");
  // Off reads at a glance: the plate behind the icon turns grey.
  EXPECT_EQ(PlateSprite("musicToggle"), "ui/circle_grey");
  EXPECT_EQ(PlateSprite("soundToggle"), "ui/circle_blue");

  struct Flip {
    const char* field;
    // A pointer to the member that the switch writes, so one loop can read and compare three
    // different fields of the record.
    bool PlayerData::*stored;
    const char* sprite;
    const char* plate;
  };
  // The music was stored as off above, so its click turns it on, while sound and vibration start
  // on and are turned off. The expected pictures differ for that reason.
  for (const Flip& flip : {Flip{"musicToggle", &PlayerData::music, "icon/music_on", "ui/circle_blue"},
                           Flip{"soundToggle", &PlayerData::sound, "icon/sound_off", "ui/circle_grey"},
                           Flip{"vibrateToggle", &PlayerData::vibrations, "icon/vibrate_off", "ui/circle_grey"}}) {
    SCOPED_TRACE(flip.field);
    const bool before = Record().*flip.stored;
    ASSERT_TRUE(Toggle(flip.field).GetComponent<Button>()->Click());
    EXPECT_EQ(Record().*flip.stored, !before);
    EXPECT_EQ(ToggleSprite(flip.field), flip.sprite);
    EXPECT_EQ(PlateSprite(flip.field), flip.plate);
  }
  EXPECT_FALSE(_audio.Music().Muted());
  EXPECT_TRUE(_audio.Sfx().Muted());
  EXPECT_FALSE(AudioManager::Instance().IsEnableVibrate());

  // Closed, the switches no longer listen: a change of the service leaves the record alone.
  Settings().HidePopup();
  Seconds(0.3);
  // Changes the service directly. The record keeps the true that the click on the music switch
  // wrote, because a closed popup no longer copies changes into it.
  AudioManager::Instance().SetIsEnableMusic(false);
  EXPECT_TRUE(Record().music);
}

TEST_F(MenuScreensTest, CoinPopupPaysOnlyWhenTheAdvertCompletes) {
  UIMenuPanel& menu = OpenMenu(3);
  DontDestroyManager::SetCoins(40);
  ASSERT_TRUE(menu._coinBtn->Click());
  UICoinPopup& popup = *Manager().CoinPopup;
  Seconds(0.3);
  ASSERT_TRUE(popup.IsShown());
  // The click asks for an advert while none is ready. The notice opens, the coins stay at 40 and
  // the popup stays open for another try.
  ASSERT_TRUE(popup._watchVideoBtn->Click());
  Frames(1);
  EXPECT_TRUE(Manager().canvasNoAds->activeSelf());  // no advert is ready: nothing paid
  EXPECT_EQ(DontDestroyManager::Coins(), 40);
  EXPECT_TRUE(popup.IsShown());

  // The controller's completion, as it runs after a watched advert.
  struct Case {
    bool challenge;
    // Used only to label the trace when a check fails; the payment is the same for both cases.
    int type;
  };
  for (const Case c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.type);
    popup.ShowPopup();
    Seconds(0.3);
    // Set before the click and the completion, because the mode decides which of the two counters
    // the coins fly to.
    Record().isChallengeMode = c.challenge;
    const int32_t before = DontDestroyManager::Coins();
    // The click has to come first: it starts the request for the reward, and the completion called
    // next by hand is what pays it.
    ASSERT_TRUE(popup._watchVideoBtn->Click());
    AdsController::Instance()->OnRewardedCompleted();
    EXPECT_EQ(DontDestroyManager::Coins(), before + 100);
    // The coins fly to the counter of this screen: the right one in challenge mode.
    const auto& coins = static_cast<const ShowCoinAnim&>(*Manager().ShowCoin);
    ASSERT_TRUE(coins.IsShown());
    // The object switched on or off is the parent of each text, so the check is made there.
    // Exactly one of the two counters may be active.
    EXPECT_EQ(coins.coinTextRight->transform().parent()->gameObject().activeSelf(), c.challenge);
    EXPECT_EQ(coins.coinTextLeft->transform().parent()->gameObject().activeSelf(), !c.challenge);
    // The popup closes by itself after paying. The wait covers its shrinking, and the next case
    // opens it again.
    Seconds(0.25);
    EXPECT_FALSE(popup.IsShown());
  }
}

TEST_F(MenuScreensTest, RetryAfterThreeShowsChecksOnceWithOneClick) {
  UIInternetPopup& popup = *Manager().InternetPopup;
  Services::Net().SetForcedOffline(true);
  // Were the button's handler added again on each show, one click would run it three times and
  // play three sounds. The single "ws_Btn" expected below rules that out.
  for (int i = 0; i < 3; ++i) popup.ShowPopup();
  Frames(1);
  TakeSfx();
  ASSERT_TRUE(popup.checkConnectBtn->Click());
  EXPECT_EQ(TakeSfx(), std::vector<std::string>{"ws_Btn"});
  // Still offline, so the check fails and the popup has to stay. The second click, with the
  // connection back, closes it.
  EXPECT_TRUE(popup.IsShown());
  Services::Net().SetForcedOffline(false);
  ASSERT_TRUE(popup.checkConnectBtn->Click());
  EXPECT_EQ(TakeSfx(), std::vector<std::string>{"ws_Btn"});
  Seconds(0.25);  // its panel shrinks away, as every popup's does
  EXPECT_FALSE(popup.IsShown());
}

}  // namespace
