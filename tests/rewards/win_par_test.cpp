// The pours that win a level, counted on the real board with undo, beside the level's
// par in the win popup, and the fewest kept in the record across a restart.
#include "solver/PackedBoard.h"
#include "solver/Solver.h"
#include "puzzle/TubeController.h"
#include "win_fixture.h"

namespace {

class WinParTest : public WinPopupTest {
 protected:
  void Enter(int32_t no, bool replay) {
    const ::Level* level = DontDestroyManager::GetLevel(no);
    ASSERT_NE(level, nullptr);
    replay ? DontDestroyManager::LoadReplay(level) : DontDestroyManager::LoadGame(level);
    Frames(3);
    ASSERT_EQ(Board().CurrentState, LevelManager::State::Playing);
  }
  // The board as it stands, for the solver.
  static std::vector<PourRules::Tube> Tubes() {
    std::vector<PourRules::Tube> tubes;
    for (const TubeController* holder : Board().Holders()) {
      PourRules::Tube tube;
      for (int32_t id : holder->Layers()) tube.slots[static_cast<size_t>(tube.count++)] = id;
      tubes.push_back(tube);
    }
    return tubes;
  }
  // Two taps, then frames until nothing pours any more.
  void Pour(const Move& move) {
    Board().OnClickHolder(*Board().Holders()[static_cast<size_t>(move.from)]);
    Board().OnClickHolder(*Board().Holders()[static_cast<size_t>(move.to)]);
    for (int frame = 0; frame < 600 && Board().LockActionButton(); ++frame) Frames(1);
  }
  void Play(const std::vector<Move>& moves) {
    for (const Move& move : moves) Pour(move);
  }
  static std::vector<Move> Shortest() {
    const Solution solution = Solve(Tubes());
    EXPECT_TRUE(solution.status == ESolveStatus::Solved && solution.shortest);
    return solution.moves;
  }
  // A legal first pour of `board` other than `skip`, after which it can still be won.
  // With `costly`, only a pour after which no win is as short as the board's shortest.
  static std::optional<Move> FirstPour(const std::vector<PourRules::Tube>& board, const Move& skip, bool costly) {
    const size_t fewest = Solve(board).moves.size();
    for (int from = 0; from < static_cast<int>(board.size()); ++from) {
      for (int to = 0; to < static_cast<int>(board.size()); ++to) {
        const int amount = from == to ? 0 : PourRules::PourAmount(board[from].layers(), board[to].layers());
        if (amount == 0 || Move{from, to} == skip) continue;
        std::vector<PourRules::Tube> after = board;
        PourRules::ApplyPour(after[from], after[to], amount);
        const Solution rest = Solve(after);
        if (rest.status == ESolveStatus::Solved && (!costly || rest.moves.size() + 1 > fewest)) return Move{from, to};
      }
    }
    return std::nullopt;
  }
  // The first packaged level from `from` on with a costly first pour, and that pour.
  static std::pair<int32_t, Move> LevelWithACostlyPour(int32_t from) {
    for (int32_t no = from; no < from + 40; ++no) {
      const std::vector<PourRules::Tube> board = *BoardFromLevel(*DontDestroyManager::GetLevel(no)).tubes;
      if (auto pour = FirstPour(board, Move{-1, -1}, true)) return {no, *pour};
    }
    ADD_FAILURE() << "no level with a costly first pour";
    return {from, {}};
  }
  void WaitForPopup() {
    for (int frame = 0; frame < 1200 && !Popup().IsShown(); ++frame) Frames(1);
    ASSERT_TRUE(Popup().IsShown());
  }
};

TEST_F(WinParTest, UndonePoursAreTakenOffTheCountShownBesideParAndTheBestOutlivesARestart) {
  Rewards({}, {}, {});
  const auto [level, costly] = LevelWithACostlyPour(6);
  Enter(level, false);
  const int32_t par = Board().Level.par;
  ASSERT_GT(par, 2) << "the packaged level carries its par";
  const std::vector<Move> shortest = Shortest();
  ASSERT_EQ(shortest.size(), static_cast<size_t>(par));
  const std::optional<Move> other = FirstPour(Tubes(), shortest.front(), false);
  ASSERT_TRUE(other);

  // Another pour and its undo, then two pours of the winning line and their undos: none
  // of them counts.
  Pour(*other);
  ASSERT_EQ(Board().sessionGameModels.size(), 1u);
  ASSERT_TRUE(Board().LoadLastSession());
  Pour(shortest[0]);
  Pour(shortest[1]);
  ASSERT_EQ(Board().sessionGameModels.size(), 2u);
  ASSERT_TRUE(Board().LoadLastSession());
  ASSERT_TRUE(Board().LoadLastSession());
  EXPECT_TRUE(Board().sessionGameModels.empty());
  Play(shortest);
  WaitForPopup();
  EXPECT_EQ(Board().WinningPours(), par);
  EXPECT_TRUE(Visible(Popup().parText));
  EXPECT_EQ(Popup().parText->text, std::to_string(par) + " pours \u00B7 par " + std::to_string(par) + " \u2605");
  EXPECT_EQ(Record().BestPours(level), par);

  // Played again with a costly first pour kept: over par, no star, the best stays.
  Enter(level, true);
  Pour(costly);
  const auto pours = static_cast<int32_t>(1 + Shortest().size());
  ASSERT_GT(pours, par);
  Play(Shortest());
  WaitForPopup();
  EXPECT_EQ(Board().WinningPours(), pours);
  EXPECT_EQ(Popup().parText->text, std::to_string(pours) + " pours \u00B7 par " + std::to_string(par));
  EXPECT_EQ(Popup().parText->color, Color::white());
  EXPECT_EQ(Record().BestPours(level), par);
  Seconds(1);  // the record's write is done

  StopGame();
  StartGame(6);
  OpenFirstScene([](Scene& scene) { _popup = BuildWinPopup(scene, BuildLevelScene(scene)); });
  EXPECT_EQ(Record().BestPours(level), par);
}

// A skipped level was not won by pouring, and a board without par has nothing to stand beside.
TEST_F(WinParTest, SkippedLevelsAndBoardsWithoutParShowNoPar) {
  Rewards({}, {}, {});
  Enter(6, false);
  Board().skipbtnHan();
  Frames(2);
  ASSERT_TRUE(Popup().IsShown());
  EXPECT_FALSE(Board().WinningPours());
  EXPECT_FALSE(Visible(Popup().parText));

  Enter(7, false);
  Board().Level.par = 0;
  Play(Shortest());
  WaitForPopup();
  EXPECT_TRUE(Board().WinningPours());
  EXPECT_FALSE(Visible(Popup().parText));
}

}  // namespace
