#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>

#include "solver/Solver.h"
#include "tools/levels/Scramble.h"

namespace {

using Board = std::vector<PourRules::Tube>;

Board MakeBoard(const std::vector<std::vector<int32_t>>& columns) {
  Board board(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    for (int32_t id : columns[i]) board[i].slots[board[i].count++] = id;
  }
  return board;
}

// Plays the moves with the game's rules; true when every pour moves liquid and the
// board ends won.
bool ReplayWins(Board board, const std::vector<Move>& moves) {
  for (const Move& move : moves) {
    const int amount = PourRules::PourAmount(board[move.from].layers(), board[move.to].layers());
    if (move.from == move.to || amount == 0) return false;
    PourRules::ApplyPour(board[move.from], board[move.to], amount);
  }
  std::vector<PourRules::Layers> layers;
  for (const PourRules::Tube& tube : board) layers.push_back(tube.layers());
  return PourRules::IsWon(layers);
}

std::string Key(const Board& board) {
  std::string key;
  for (const PourRules::Tube& tube : board) {
    for (int32_t id : tube.layers()) key += static_cast<char>('a' + id);
    key += '|';
  }
  return key;
}

// Plain breadth-first search over every legal pour, tubes in place: the reference the
// solver's shortest answers are held to. -1 when no win is reachable.
int ShortestByBreadthFirst(const Board& start) {
  std::map<std::string, int> seen{{Key(start), 0}};
  std::deque<Board> open{start};
  while (!open.empty()) {
    const Board board = open.front();
    open.pop_front();
    const int depth = seen[Key(board)];
    if (ReplayWins(board, {})) return depth;
    for (size_t from = 0; from < board.size(); ++from) {
      for (size_t to = 0; to < board.size(); ++to) {
        const int amount = from == to ? 0 : PourRules::PourAmount(board[from].layers(), board[to].layers());
        if (amount == 0) continue;
        Board next = board;
        PourRules::ApplyPour(next[from], next[to], amount);
        if (seen.emplace(Key(next), depth + 1).second) open.push_back(next);
      }
    }
  }
  return -1;
}

struct KnownBoard {
  const char* name;
  std::vector<std::vector<int32_t>> columns;
  ESolveStatus status;
  size_t pours;
};

TEST(Solver, HandMadeBoardsWithKnownAnswers) {
  const std::vector<KnownBoard> cases{
      {"won already", {{2, 2, 2, 2}, {}}, ESolveStatus::Solved, 0},
      {"one pour", {{0, 0, 0}, {0}}, ESolveStatus::Solved, 1},
      {"two runs onto one colour", {{0, 1, 1}, {1, 1}, {0, 0, 0}}, ESolveStatus::Solved, 2},
      {"swap through an empty tube", {{0, 0, 0, 1}, {1, 1, 1, 0}, {}}, ESolveStatus::Solved, 3},
      {"full and mixed, no room", {{0, 1, 0, 1}, {1, 0, 1, 0}}, ESolveStatus::Unsolvable, 0},
      {"tops never match", {{0, 1, 1, 1}, {1, 0, 0, 0}}, ESolveStatus::Unsolvable, 0},
      {"colour not a multiple of four", {{0, 0, 0}, {}}, ESolveStatus::Unsolvable, 0},
      {"more colours than tubes", {{0, 0, 1, 1}, {1, 1, 0, 0}}, ESolveStatus::Unsolvable, 0},
  };
  for (const KnownBoard& c : cases) {
    const Board board = MakeBoard(c.columns);
    const Solution solution = Solve(board);
    EXPECT_EQ(solution.status, c.status) << c.name;
    EXPECT_EQ(solution.moves.size(), c.pours) << c.name;
    if (c.status == ESolveStatus::Solved) {
      EXPECT_TRUE(solution.shortest) << c.name;
      EXPECT_TRUE(ReplayWins(board, solution.moves)) << c.name;
    }
  }
}

TEST(Solver, AnswersNameTubesWhereTheyStandInAnyOrder) {
  // The solver searches the tubes sorted; its moves must be mapped back to board order,
  // whatever order the tubes stand in.
  std::vector<std::vector<int32_t>> columns{{0, 1, 2, 0}, {2, 1, 0, 1}, {1, 2, 0, 2}, {}, {}};
  std::sort(columns.begin(), columns.end());
  size_t length = 0;
  int orders = 0;
  do {
    const Board board = MakeBoard(columns);
    const Solution solution = Solve(board);
    ASSERT_EQ(solution.status, ESolveStatus::Solved);
    EXPECT_TRUE(ReplayWins(board, solution.moves)) << testing::PrintToString(columns);
    if (orders++ == 0) length = solution.moves.size();
    EXPECT_EQ(solution.moves.size(), length) << testing::PrintToString(columns);
  } while (std::next_permutation(columns.begin(), columns.end()));
  EXPECT_GT(length, 0u);
}

TEST(Solver, ShortestAnswersMatchBreadthFirstSearchOnSmallDeals) {
  std::mt19937 random(7);
  int solvable = 0, unsolvable = 0;
  for (int deal = 0; deal < 60; ++deal) {
    const ScrambleShape shape{{0, 1, 2}, 1 + deal % 2, 2 + deal % 7};
    const Board board = ScrambleBoard(shape, random);
    const Solution solution = Solve(board);
    const int reference = ShortestByBreadthFirst(board);
    if (reference < 0) {
      ++unsolvable;
      EXPECT_EQ(solution.status, ESolveStatus::Unsolvable) << "deal " << deal;
      continue;
    }
    ++solvable;
    ASSERT_EQ(solution.status, ESolveStatus::Solved) << "deal " << deal;
    EXPECT_TRUE(solution.shortest) << "deal " << deal;
    EXPECT_EQ(static_cast<int>(solution.moves.size()), reference) << "deal " << deal;
    EXPECT_TRUE(ReplayWins(board, solution.moves)) << "deal " << deal;
  }
  // The deals must exercise both answers for the comparison to mean anything.
  EXPECT_GT(solvable, 10);
  EXPECT_GT(unsolvable, 2);
}

TEST(Solver, LowerBoundNeverExceedsTheShortestWin) {
  std::mt19937 random(11);
  for (int deal = 0; deal < 40; ++deal) {
    const Board board = ScrambleBoard({{0, 1, 2}, 2, 3 + deal % 9}, random);
    const int shortest = ShortestByBreadthFirst(board);
    if (shortest >= 0) {
      EXPECT_LE(LowerBound(board, 4), shortest) << "deal " << deal;
    }
  }
  EXPECT_EQ(LowerBound(MakeBoard({{1, 1, 1, 1}, {0, 0, 0, 0}, {}}), 4), 0);
  // Three boundaries, and colour 0 sits at the bottom of three tubes while it fills one:
  // 3 + 2, which is also the shortest win (gather the 1s in the empty tube, then the 0s).
  const Board tight = MakeBoard({{0, 1}, {0, 1}, {0, 0, 1, 1}, {}});
  EXPECT_EQ(LowerBound(tight, 4), 5);
  EXPECT_EQ(ShortestByBreadthFirst(tight), 5);
}

Board LargeDeal() {
  std::mt19937 random(3);
  return ScrambleBoard({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 2, 70}, random);
}

TEST(Solver, GivesUpExactnessButStillWinsPastTheExactStateLimit) {
  const Board board = LargeDeal();
  SolverLimits limits;
  limits.exactStateLimit = 50;
  const Solution solution = Solve(board, limits);
  ASSERT_EQ(solution.status, ESolveStatus::Solved);
  EXPECT_FALSE(solution.shortest);
  EXPECT_TRUE(ReplayWins(board, solution.moves));
}

TEST(Solver, StopsAtTheMemoryBudget) {
  SolverLimits limits;
  limits.memoryBudgetBytes = 64 << 10;
  const Solution solution = Solve(LargeDeal(), limits);
  EXPECT_EQ(solution.status, ESolveStatus::BudgetReached);
  EXPECT_TRUE(solution.moves.empty());
  EXPECT_FALSE(solution.shortest);
  EXPECT_GT(solution.peakBytes, limits.memoryBudgetBytes);
}

TEST(Solver, FollowsASmallerTubeCapacity) {
  // Three-layer tubes: three of a colour fill a tube. Either run must first go to the
  // empty tube, which leaves its colour at the bottom of two tubes: three pours.
  SolverLimits limits;
  limits.capacity = 3;
  const Board board = MakeBoard({{0, 1, 1}, {1, 0, 0}, {}});
  const Solution solution = Solve(board, limits);
  ASSERT_EQ(solution.status, ESolveStatus::Solved);
  EXPECT_EQ(solution.moves.size(), 3u);
  EXPECT_TRUE(solution.shortest);
}

TEST(Solver, WithoutMovesWantedOnlyTellsWhetherAWinExists) {
  SolverLimits noMoves;
  noMoves.wantMoves = false;
  const Solution full = Solve(LargeDeal());
  const Solution bare = Solve(LargeDeal(), noMoves);
  ASSERT_EQ(full.status, ESolveStatus::Solved);
  EXPECT_FALSE(full.moves.empty());
  EXPECT_EQ(bare.status, ESolveStatus::Solved);
  EXPECT_TRUE(bare.moves.empty());
  EXPECT_EQ(bare.statesExplored, full.statesExplored) << "the same search";
}

// Solving in slices, each as short as it can be (its deadline already past), gives Solve's
// answer: the same moves, status and figures, across the switch from the exact search to
// the weighted one and at the memory budget.
TEST(Solver, SlicedGivesTheWholeAnswer) {
  struct Case {
    const char* name;
    Board board;
    SolverLimits limits;
  };
  SolverLimits pastExact;
  pastExact.exactStateLimit = 50;
  SolverLimits smallMemory;
  smallMemory.memoryBudgetBytes = 64 << 10;
  const Case cases[] = {
      {"won already", MakeBoard({{2, 2, 2, 2}, {}}), {}},
      {"no win by the colour counts", MakeBoard({{0, 0, 0}, {}}), {}},
      {"exact win", MakeBoard({{0, 0, 0, 1}, {1, 1, 1, 0}, {}}), {}},
      {"large deal, exact", LargeDeal(), {}},
      {"large deal, weighted past the exact limit", LargeDeal(), pastExact},
      {"large deal, out of memory", LargeDeal(), smallMemory},
  };
  for (const Case& c : cases) {
    const Solution whole = Solve(c.board, c.limits);
    SolverRun run(c.board, c.limits);
    size_t slices = 1;
    while (!run.Step(SolverRun::Clock::time_point::min())) ++slices;
    const Solution& sliced = run.Result();
    EXPECT_EQ(sliced.status, whole.status) << c.name;
    EXPECT_EQ(sliced.moves, whole.moves) << c.name;
    EXPECT_EQ(sliced.shortest, whole.shortest) << c.name;
    EXPECT_EQ(sliced.statesExplored, whole.statesExplored) << c.name;
    EXPECT_EQ(sliced.statesStored, whole.statesStored) << c.name;
    EXPECT_EQ(sliced.peakBytes, whole.peakBytes) << c.name;
    if (whole.statesExplored > 1000) {
      EXPECT_GT(slices, 20u) << c.name << ": the search must have been sliced";
    }
    EXPECT_TRUE(run.Step()) << c.name << ": an ended solve stays ended";
  }
}

}  // namespace
