// The game state on a headless engine with the packaged assets: the first scene and its
// road into level 1 or the menu, the level hand-over, the network watch, the end-of-frame
// record save, and the lifecycle (pause, resume, quit) with the reminders it rebuilds.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "headless_game_fixture.h"
#include "ads/analytics/RemoteConfigManager.h"
#include "ads/AdsConfig.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameState.h"
#include "state/PlayerDataJson.h"
#include "state/PrefManager.h"
#include "state/screens/UIInternetPopup.h"
#include "state/screens/UILoadingPopup.h"

namespace {

class GameFlowTest : public HeadlessGameTest {
 protected:
  void SetUp() override { Start(); }

  // A run of the game on the same data dir: services, engine, the three scenes.
  void Start() {
    // The clock starts one minute before the 08:00 reminder, so the first day still gets both of
    // its reminders. The fixed seed and clock give each run the same start.
    StartGame(3, LocalClock::Parse("2026-12-23T07:59"));
    OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
  }
  void Stop() { StopGame(); }

  // Through the loading screen into whatever it opens.
  void PastLoading() { Seconds(8.3); }

  static const std::string& ActiveScene() { return SceneManager::activeSceneName(); }
  static DataManager& Data() { return DataManager::Instance(); }
  // Reads the preference store and not the live DataManager, so comparing the two shows whether a
  // save took place. Call it only when a readable record is stored, because the parsed value is
  // dereferenced at once.
  static PlayerData StoredRecord() { return *PlayerDataFromJson(PrefManager::GetString("PlayerData")).value; }
  // Opens a new object on the notification file in the data dir, so the tests see what was written
  // there and not what a running service holds in memory.
  std::vector<LocalNotification> Scheduled() const {
    return LocalNotifications(LocalNotifications::FileIn(_dir.Path() / "data")).Scheduled();
  }

};

TEST_F(GameFlowTest, FirstStartFillsTheBarThenOpensLevelOneDirectly) {
  auto* loading = FindObjectOfType<UILoadingPopup>();
  ASSERT_NE(loading, nullptr);
  // Half a bar after 4 s means a full one after 8 s, which is why PastLoading runs for 8.3 s.
  Seconds(4);
  EXPECT_NEAR(loading->filler->fillAmount(), 0.5f, 0.02f);
  EXPECT_FALSE(loading->intered);
  Seconds(2.5);  // past 80 %: the app-open advert was asked for once
  // By now 4 + 2.5 = 6.5 s of 8 have passed, about 81 %, so the mark is just behind while the
  // loading scene is still active.
  EXPECT_TRUE(loading->intered);
  EXPECT_EQ(ActiveScene(), "Loading");
  // The capture has to begin before the change to Main, because the level_start line is logged on
  // the way into the level. The next 2 s bring the total to 8.5 s, past the full bar.
  LogCapture log;
  Seconds(2);
  EXPECT_EQ(ActiveScene(), "Main");
  ASSERT_TRUE(DontDestroyManager::LoadGameData.Level);
  EXPECT_EQ(DontDestroyManager::LoadGameData.Level->no, 1);
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->Level.no, 1);
  const auto lines = log.Texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "@LOG EventsManager LogEvent nameEvent:level_start---events:level/level_1"),
            lines.end());
  // The run-long objects came along.
  EXPECT_TRUE(DataManager::Exists());
  EXPECT_TRUE(DontDestroyManager::Exists());
  EXPECT_TRUE(AudioManager::Exists());
}

// The loading screen is drawn on the player's theme, as the menu it leads to.
TEST_F(GameFlowTest, LoadingScreenShowsThePlayersTheme) {
  DontDestroyManager::SetThemeCurrent(113);
  // SetUp has already built a loading screen with the old theme. The game is restarted on the same
  // data dir so that a new screen is built from the stored 113.
  Stop();
  Start();
  auto* loading = FindObjectOfType<UILoadingPopup>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->gameObject().GetComponent<Image>()->sprite, "Backgrounds/113");
}

TEST_F(GameFlowTest, AfterAWonLevelTheLoadingScreenOpensTheMenu) {
  // Set while the loading screen is already running. The choice between level 1 and the menu falls
  // when the bar is done, so the value still counts without a restart.
  DontDestroyManager::SetLevelUnlock(3);
  PastLoading();
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_FALSE(DontDestroyManager::LoadGameData.Level);
}

TEST_F(GameFlowTest, LevelHandOverAndTheLevelAfterTheLast) {
  PastLoading();
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(1899));
  // One frame would not be enough: the scene is built at the end of the first and started in the
  // second.
  Frames(2);
  ASSERT_EQ(LevelManager::Instance()->Level.no, 1899);
  DontDestroyManager::Instance().LoadNextLevel();
  Frames(2);
  EXPECT_EQ(ActiveScene(), "Main");
  // The instance is asked for again after each load instead of being kept, since loading Main
  // builds the level scene anew.
  EXPECT_EQ(LevelManager::Instance()->Level.no, 1900);
  DontDestroyManager::Instance().LoadNextLevel();  // 1901 > MaxLevelGame
  Frames(2);
  EXPECT_EQ(ActiveScene(), "MainMenu");

  LogCapture log;
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(5000));  // not in the table
  Frames(2);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  // A refused level must leave the last hand-over alone. 1900 was set by the first LoadNextLevel,
  // and neither 1901 nor 5000 replaces it.
  EXPECT_EQ(DontDestroyManager::LoadGameData.Level->no, 1900);
  EXPECT_FALSE(log.Texts().empty());
}

TEST_F(GameFlowTest, NetworkWatchShowsTheInternetPopupWhileOffline) {
  UIInternetPopup* popup = DontDestroyManager::Instance().InternetPopup;
  ASSERT_NE(popup, nullptr);
  Services::Net().SetForcedOffline(true);
  Seconds(4.5);
  EXPECT_FALSE(popup->IsShown());  // the first check comes after 5 s
  // 4.5 + 1 = 5.5 s, so the first check has now run. The popup follows the checks and not the
  // moment the connection drops.
  Seconds(1);
  EXPECT_TRUE(popup->IsShown());
  Services::Net().SetForcedOffline(false);
  // Being online again closes nothing until a check notices it, so the wait is a little longer
  // than the 5 s between checks.
  Seconds(5.2);
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(GameFlowTest, ACounterChangeTakesTheRecordToStorageAtTheEndOfTheFrame) {
  PastLoading();
  Data().playerData.AddCollectionItem({4, ItemUnlockType::Gold, 600}).count = 600;  // bought a skin
  DontDestroyManager::SetCoins(DontDestroyManager::Coins() - 600);
  // The coin change has only asked for a save so far. The live record already has the new item and
  // the stored one does not, hence the difference of one until the frame ends.
  EXPECT_EQ(StoredRecord().collection.size(), Data().playerData.collection.size() - 1);
  Frames(1);
  EXPECT_EQ(PlayerDataToJson(StoredRecord()), PlayerDataToJson(Data().playerData));
}

TEST_F(GameFlowTest, RemoteConfigurationIsFetchedAndActivatedAtStart) {
  RemoteConfigManager* remote = RemoteConfigManager::Instance();
  ASSERT_NE(remote, nullptr);
  // The fetch runs on the HTTP worker: give it real time between frames.
  for (int frame = 0; frame < 500 && !remote->keysGenerated; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frames(1);
  }
  ASSERT_TRUE(remote->keysGenerated);
  EXPECT_TRUE(remote->remoteConfigs.contains("AdsConfig"));
  const std::optional<AdsConfig> config = remote->GetRemoteConfig<AdsConfig>("AdsConfig");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->bannerTime, 13);
  EXPECT_FALSE(remote->GetRemoteConfig<AdsConfig>("check_network_connection"));  // not an object
}

TEST_F(GameFlowTest, StartSchedulesAWeekOfRemindersFromTheLocalClock) {
  const auto scheduled = Scheduled();
  // Seven days with two reminders each, at 08:00 and 19:00, make 14.
  ASSERT_EQ(scheduled.size(), 14u);
  EXPECT_EQ(FormatLocalMinutes(scheduled[0].fireTime), "2026-12-23T08:00");
  EXPECT_EQ(FormatLocalMinutes(scheduled[1].fireTime), "2026-12-23T19:00");
  EXPECT_EQ(scheduled[0].channelId, "channel_id");
  EXPECT_EQ(scheduled[0].smallIcon, "icon_small");
  EXPECT_EQ(scheduled[0].largeIcon, "icon_large");
}

TEST_F(GameFlowTest, PauseSavesAndReschedulesResumeWritesNothing) {
  PastLoading();
  Data().playerData.tempTube = 8;
  GameStatePause();
  // Pausing twice in a row must end in the same state as pausing once; reminders that piled up
  // would exceed 14.
  GameStatePause();
  EXPECT_EQ(StoredRecord().tempTube, 8);
  EXPECT_EQ(Scheduled().size(), 14u);  // rebuilt, not added to

  // With 9 live and 8 stored, a write by resume would show at once. The same 9 then reaches
  // storage through quit.
  Data().playerData.tempTube = 9;
  GameStateResume();
  EXPECT_EQ(StoredRecord().tempTube, 8);
  GameStateQuit();
  EXPECT_EQ(StoredRecord().tempTube, 9);
}

TEST_F(GameFlowTest, QuitKeepsAnUnfinishedChallengeBoardOnlyInChallengeMode) {
  PastLoading();
  ASSERT_EQ(ActiveScene(), "Main");
  GameStateQuit();  // a normal level: nothing kept
  EXPECT_TRUE(StoredRecord().saveSessions.empty());

  // The flag has to be set before quitting, since it decides whether the board is kept: the quit
  // above, in a normal level, stored no session.
  Data().playerData.isChallengeMode = true;
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(15));
  Frames(2);
  GameStateQuit();
  const PlayerData stored = StoredRecord();
  ASSERT_EQ(stored.saveSessions.size(), 1u);
  EXPECT_EQ(stored.saveSessions[0].level, 15);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check. The level number is stored as text, "15" in quotes.
  EXPECT_EQ(stored.saveSessions[0].levelData.rfind("{\"no\":\"15\",\"map\":[", 0), 0u);
}

TEST_F(GameFlowTest, SecondStartReadsTheSameRecordBack) {
  PastLoading();
  const std::string first = PlayerDataToJson(Data().playerData);
  // The live record and the stored one agree before the restart, so a difference afterwards could
  // come only from reading the record back or from granting items again.
  EXPECT_EQ(PrefManager::GetString("PlayerData"), first);
  Stop();
  Start();
  EXPECT_EQ(PlayerDataToJson(Data().playerData), first);
}

TEST_F(GameFlowTest, DumpReportsCountersAndTheSoundsPlayedSinceTheLastDump) {
  DontDestroyManager::SetCoins(75);
  EXPECT_EQ(DumpCounters()["Coins"], 75);
  EXPECT_EQ(DumpCounters()["ThemeCurrent"], 111);
  EXPECT_EQ(DumpPlayer()["collection"].size(), Data().playerData.collection.size());

  AudioManager::Instance().PlaySfx("ws_Btn", true);
  AudioManager::Instance().PlayMusic("ws_BGM", true, true);
  // Kept in a variable because each dump empties the list of played effects; a separate call for
  // each check would find the list empty after the first.
  const nlohmann::json sound = DumpSound();
  EXPECT_EQ(sound["sfx"], nlohmann::json::array({"ws_Btn"}));
  EXPECT_EQ(sound["music"], "ws_BGM");
  EXPECT_EQ(sound["musicPlaying"], true);
  EXPECT_EQ(DumpSound()["sfx"], nlohmann::json::array());  // taken by the previous dump
}

// The limit itself, 1080 / 1920 = 0.5625, still gives 0, as does the same shape at half the size.
// 1080 / 1800 = 0.6 is wider and gives 1, so the result depends on the ratio and not on the pixel
// count.
TEST(LayoutMatch, WiderThanNineBySixteenMatchesByHeight) {
  EXPECT_EQ(LayoutMatchForScreen(1080, 1920), 0.0f);
  EXPECT_EQ(LayoutMatchForScreen(1080, 1800), 1.0f);
  EXPECT_EQ(LayoutMatchForScreen(540, 960), 0.0f);
  EXPECT_EQ(LayoutMatchForScreen(1200, 1600), 1.0f);
}

}  // namespace
