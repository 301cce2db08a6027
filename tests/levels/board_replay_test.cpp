// Packaged levels played on the board of the headless game, tap by tap through the
// driver: the solver's answers end won with the solver's own tubes, and overlapping pours
// followed by an undo keep every colour's units.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "../platform/store_temp_dir.h"
#include "app/Game.h"
#include "app/driver/HeadlessDriver.h"
#include "app/driver/Script.h"
#include "platform/services/Log.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"
#include "solver/PackedBoard.h"
#include "solver/Solver.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "tools/levels/LevelFiles.h"

namespace fs = std::filesystem;

namespace {

using Columns = std::vector<std::vector<int32_t>>;

class BoardReplay : public testing::Test {
 protected:
  BoardReplay() : _game(Options()), _driver(_game, _out, _err) {}

  AppOptions Options() const {
    AppOptions options;
    options.headless = true;
    options.dataDir = (_dir.Path() / "data").string();
    options.assetsDir = DECANT_ASSETS_DIR;
    options.seed = 5;
    return options;
  }

  void Run(const std::string& script) {
    const ScriptParseResult parsed = ParseScript(script);
    ASSERT_EQ(parsed.error, "") << script;
    ASSERT_EQ(_driver.Run(parsed.commands), 0) << script << _err.str();
  }

  // Steps frames until `done` answers true; false after `limit` frames.
  template <class Done>
  bool FramesUntil(Done done, int limit = 60 * 30) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      _game.StepFrame(HeadlessDriver::kFrame_s);
    }
    return done();
  }

  static LevelManager* Board() { return LevelManager::Instance(); }
  static EStateTube StateOf(int tube) { return Board()->Holders()[static_cast<size_t>(tube)]->StateTube(); }

  // Units of each colour on the dumped board.
  static std::map<int32_t, int> Units(const nlohmann::json& board) {
    std::map<int32_t, int> units;
    for (const std::vector<int32_t>& tube : DumpedTubes(board)) {
      for (int32_t id : tube) ++units[id];
    }
    return units;
  }

  static Columns DumpedTubes(const nlohmann::json& board) {
    Columns tubes;
    for (const nlohmann::json& tube : board["tubes"]) tubes.push_back(tube["layers"].get<std::vector<int32_t>>());
    return tubes;
  }

  LogCapture _quiet;
  StoreTempDir _dir;
  std::ostringstream _out, _err;
  Game _game;
  HeadlessDriver _driver;
};

TEST_F(BoardReplay, SolverAnswersReplayedOnTheBoardEndWonWithTheSolversTubes) {
  Run("wait 9\n");  // the loading screen, then the first level
  const int colours = static_cast<int>(GameSettingScriptable::Instance().ColorBottles.size());
  std::vector<int32_t> sample;
  for (int32_t no = 2; no < GameSettingScriptable::Instance().MaxLevelGame; no += 97) sample.push_back(no);
  sample.push_back(GameSettingScriptable::Instance().MaxLevelGame);
  for (const int32_t no : sample) {
    SCOPED_TRACE("level " + std::to_string(no));
    const auto text = ReadTextFile(fs::path(DECANT_ASSETS_DIR) / "levels" / LevelFileName(no));
    ASSERT_TRUE(text);
    const LevelParseResult parsed = ParseLevel(*text, colours);
    ASSERT_TRUE(parsed.level) << parsed.error;
    std::vector<PourRules::Tube> solved = *BoardFromLevel(*parsed.level).tubes;
    const Solution solution = Solve(solved);
    ASSERT_EQ(solution.status, ESolveStatus::Solved);
    for (const Move& move : solution.moves) {
      PourRules::ApplyPour(solved[move.from], solved[move.to],
                           PourRules::PourAmount(solved[move.from].layers(), solved[move.to].layers()));
    }
    Columns expected;
    for (const PourRules::Tube& tube : solved) expected.emplace_back(tube.layers().begin(), tube.layers().end());

    DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(no));
    ASSERT_TRUE(FramesUntil([&] { return Board() != nullptr && Board()->Level.no == no && Board()->IsInPlay(); }));
    for (const Move& move : solution.moves) {
      // A pour starts as soon as its source is at rest and its target is not pouring out;
      // earlier pours may still be in flight.
      ASSERT_TRUE(FramesUntil([&] { return StateOf(move.from) == EStateTube::None && StateOf(move.to) != EStateTube::Transfer; }));
      ASSERT_FALSE(Board()->IsWinDecided()) << "won before the last pour";
      Run("tap-tube " + std::to_string(move.from) + "\ntap-tube " + std::to_string(move.to) + "\n");
    }
    EXPECT_TRUE(Board()->IsWinDecided());
    EXPECT_EQ(DumpedTubes(_game.Dump()["board"]), expected) << "at once after the last tap";
    ASSERT_TRUE(FramesUntil([&] { return Board()->CurrentState == LevelManager::State::Over; }));
    const nlohmann::json board = _game.Dump()["board"];
    EXPECT_EQ(board["state"], "Over");
    EXPECT_EQ(DumpedTubes(board), expected);
  }
}

// Two pours in flight at once, then undo once both have ended: the undo goes back to the
// board before the second pour, and every colour still has its four units.
TEST_F(BoardReplay, UndoAfterOverlappingPoursKeepsFourUnitsOfEveryColour) {
  Run("wait 9\n");
  DontDestroyManager::SetUndos(2);
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(21));
  ASSERT_TRUE(FramesUntil([&] { return Board() != nullptr && Board()->Level.no == 21 && Board()->IsInPlay(); }));
  const std::map<int32_t, int> start = Units(_game.Dump()["board"]);
  for (const auto& [colour, count] : start) EXPECT_EQ(count, 4) << "colour " << colour;
  Run("tap-tube 0\ntap-tube 4\n");
  const Columns afterFirst = DumpedTubes(_game.Dump()["board"]);
  Run("tap-tube 1\ntap-tube 5\n");
  ASSERT_EQ(Board()->CountTubeTransfer(), 2) << "both pours are in flight";
  EXPECT_EQ(Units(_game.Dump()["board"]), start) << "while both pours are in flight";
  Run("wait 3\npress UIGamePlay._undoBtn\n");
  EXPECT_EQ(DontDestroyManager::Undos(), 1);
  EXPECT_EQ(DumpedTubes(_game.Dump()["board"]), afterFirst);
  EXPECT_EQ(Units(_game.Dump()["board"]), start);
}

}  // namespace
