// The level list on the real first scene: which tiles are locked, next or won, a page at
// a time; a locked tile ignores taps, the next level's tile plays it, a won tile replays
// its level without moving LevelUnlock; the board keeps the fewest pours of each win.
#include <gtest/gtest.h>

#include "../state/headless_game_fixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"
#include "puzzle/screens/LevelsPanel.h"
#include "state/screens/PanelManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"

namespace {

TEST(LevelTile, LockedNextOrWonAndAtPar) {
  // With 9 levels won, 9 is won, 10 is next and 11 is locked. A best is shown just for won levels,
  // so level 10 shows 0 despite its 7. At par needs a recorded best and a known par, with best no
  // higher than par: 12 against 14 or 12 passes, 13 against 12 does not, and a zero on either side
  // fails.
  const struct { int32_t level, won, best, par; bool locked, isWon; int32_t shownBest; bool atPar; } cases[] = {
      {5, 9, 12, 14, false, true, 12, true}, {5, 9, 12, 12, false, true, 12, true}, {5, 9, 13, 12, false, true, 13, false},
      {5, 9, 12, 0, false, true, 12, false}, {9, 9, 0, 6, false, true, 0, false},   {10, 9, 7, 7, false, false, 0, false},
      {11, 9, 0, 5, true, false, 0, false},  {1, 0, 0, 1, false, false, 0, false},
  };
  for (const auto& c : cases) {
    const LevelTileViewModel model = LevelTileFor(c.level, c.won, c.best, c.par);
    EXPECT_EQ(model.locked, c.locked) << c.level;
    EXPECT_EQ(model.won, c.isWon) << c.level;
    EXPECT_EQ(model.bestPours, c.shownBest) << c.level;
    EXPECT_EQ(model.atPar, c.atPar) << c.level << " best " << c.best << " par " << c.par;
  }
}

class LevelsPanelTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(4);
    OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
  }
  // Dereferences the registered panel without a check, so the scene that registers it has to be
  // open.
  static LevelsPanel& Panel() { return static_cast<LevelsPanel&>(*PanelManager::levelsPanel); }
  static PlayerData& Record() { return DataManager::Instance().playerData; }
  // Sets the number of won levels before showing the panel, because the page it opens on depends
  // on it. The 20 frames let the panel finish opening before a test reads or taps it.
  LevelsPanel& Open(int32_t won) {
    DontDestroyManager::SetLevelUnlock(won);
    EXPECT_TRUE(PanelManager::ShowLevels());
    Frames(20);
    return Panel();
  }
  // Places count from 1 as on the page, while the vector counts from 0. A place outside the page
  // makes at() throw instead of reading past the end.
  static LevelTileUI& Tile(int place) { return *Panel()._tiles.at(static_cast<size_t>(place - 1)); }
};

// With 40 levels won the next is 41, the first tile of page 3, so a page holds 20 levels. One page
// back starts at 21, which puts levels 25, 26 and 27 at places 5, 6 and 7.
TEST_F(LevelsPanelTest, OpensOnTheNextLevelsPage) {
  Record().KeepBestPours(25, 17);
  const int32_t par26 = DontDestroyManager::GetLevel(26)->par;
  // A par of zero never counts as reached, so without this guard the star check further down could
  // fail because of the level data.
  ASSERT_GT(par26, 0);
  Record().KeepBestPours(26, par26);
  Open(40);
  EXPECT_EQ(Panel()._pageText->text, "3 / 95");
  EXPECT_EQ(Tile(1)._levelText->text, "41");
  EXPECT_FALSE(Tile(1).viewModel.locked);
  EXPECT_TRUE(Tile(2)._lockIcon->activeSelf());
  ASSERT_TRUE(Panel()._prevPageBtn->Click());
  EXPECT_EQ(Tile(5)._levelText->text, "25");
  EXPECT_TRUE(Tile(5)._wonIcon->activeSelf());
  // The best of 17 has to be above this level's par, otherwise its text would carry the star as
  // well.
  ASSERT_LT(DontDestroyManager::GetLevel(25)->par, 17);
  EXPECT_EQ(Tile(5)._bestText->text, "17 pours");
  EXPECT_EQ(Tile(6)._bestText->text, std::to_string(par26) + " pours \u2605");
  // Level 27 is won but has no recorded best, so the tile falls back to a plain word.
  EXPECT_EQ(Tile(7)._bestText->text, "won");
}

TEST_F(LevelsPanelTest, LockedTileIgnoresTheTap) {
  Open(40);
  LogCapture log;
  // Place 2 is level 42, one beyond the next level. The click itself is accepted by the button,
  // and the tile has to ignore it.
  ASSERT_TRUE(Tile(2)._button->Click());
  Frames(2);
  // Only the tile's own line counts: the start-up's fetches may log in these frames.
  for (const std::string& text : log.Texts()) EXPECT_EQ(text.find("LevelTileUIOnClicked"), std::string::npos) << text;
  EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
  EXPECT_TRUE(Panel().IsOpen());
}

TEST_F(LevelsPanelTest, WonTileReplaysItsLevelTheNextTilePlaysOn) {
  // Switched on so that the check below can show that starting a level from the list turns
  // challenge mode off.
  Record().isChallengeMode = true;
  Open(40);
  ASSERT_TRUE(Panel()._prevPageBtn->Click());
  // Created after the page change, so the first captured line is the one from the tile.
  LogCapture log;
  ASSERT_TRUE(Tile(5)._button->Click());
  Frames(2);
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->Level.no, 25);
  EXPECT_TRUE(LevelManager::Instance()->IsReplay);
  EXPECT_FALSE(Record().isChallengeMode);
  ASSERT_FALSE(log.Texts().empty());
  EXPECT_EQ(log.Texts().front(), "LevelsPanel LevelTileUIOnClicked");
  LevelManager::Instance()->OverTheGame();
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 40) << "a replay moves no level";

  Seconds(0.5);
  EXPECT_FALSE(Panel().IsOpen());
  // Sets the counter to 40 again and reopens on page 3, where the first tile is level 41. This one
  // is no replay, so its win moves the counter to 41.
  Open(40);
  ASSERT_TRUE(Tile(1)._button->Click());
  Frames(2);
  EXPECT_EQ(LevelManager::Instance()->Level.no, 41);
  EXPECT_FALSE(LevelManager::Instance()->IsReplay);
  LevelManager::Instance()->OverTheGame();
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 41);
}

TEST_F(LevelsPanelTest, WinsKeepTheFewestPours) {
  const size_t pours[] = {9, 14, 6};
  const int32_t best[] = {9, 9, 6};
  // The stored best goes 9, 9, 6: the first win sets it, the 14 is worse and changes nothing, and
  // the 6 replaces it.
  for (size_t i = 0; i < 3; ++i) {
    // Level 2 has to count as won already for it to be loaded as a replay, so replays are shown to
    // update the best as well.
    DontDestroyManager::SetLevelUnlock(2);
    DontDestroyManager::LoadReplay(DontDestroyManager::GetLevel(2));
    Frames(2);
    LevelManager& board = *LevelManager::Instance();
    board.sessionGameModels.resize(pours[i]);  // one snapshot per pour of the winning line
    board.OverTheGame();
    EXPECT_EQ(Record().BestPours(2), best[i]);
  }
}

}  // namespace
