/*
 * Checks the dead-end search against a plain exhaustive search and against itself under tight
 * limits. Boards are written as columns of colour ids, or dealt from a fixed seed, and go both to
 * SearchDeadEnd and to ReachesAWin, whose slow answer is the truth for a board. The remaining
 * tests take a board with a long proof and check that a starved search admits it does not know,
 * and that a search cut into slices ends with the same answer and the same counts as one run in a
 * single go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "solver/DeadEnd.h"

namespace {

using Board = std::vector<PourRules::Tube>;
using Columns = std::vector<std::vector<int32_t>>;

// Ids are listed from the bottom up, so the last one is the top layer. A column must fit into a
// tube's slots, as nothing here checks its length.
Board MakeBoard(const Columns& columns) {
  Board board(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    for (int32_t id : columns[i]) board[i].slots[board[i].count++] = id;
  }
  return board;
}

// The bar closes each tube, so {0, 1}, {} gives "ab||" and {0}, {1} gives "a|b|". The order of the
// tubes counts: the same tubes in other places make another key.
std::string Key(const Board& board) {
  std::string key;
  for (const PourRules::Tube& tube : board) {
    for (int32_t id : tube.layers()) key += static_cast<char>('a' + id);
    key += '|';
  }
  return key;
}

// Every position reachable with the game's pours, tubes kept in their places and no
// pruning, searched for a win: the plain truth the dead-end search must agree with.
bool ReachesAWin(const Board& start, int capacity) {
  // A position is marked as seen when it is queued, so it is opened at most once. This is what
  // ends the search, as pours can lead back to earlier positions.
  std::set<std::string> seen{Key(start)};
  std::vector<Board> open{start};
  while (!open.empty()) {
    const Board board = open.back();
    open.pop_back();
    std::vector<PourRules::Layers> layers;
    for (const PourRules::Tube& tube : board) layers.push_back(tube.layers());
    if (PourRules::IsWon(layers, capacity)) return true;
    for (size_t from = 0; from < board.size(); ++from) {
      if (PourRules::IsComplete(layers[from], capacity)) continue;  // corked
      for (size_t to = 0; to < board.size(); ++to) {
        // Zero means no pour is possible; a tube poured into itself is treated the same way.
        const int amount = from == to ? 0 : PourRules::PourAmount(layers[from], layers[to], capacity);
        if (amount == 0) continue;
        Board next = board;
        PourRules::ApplyPour(next[from], next[to], amount);
        if (seen.insert(Key(next)).second) open.push_back(std::move(next));
      }
    }
  }
  return false;
}

// A dead board whose proof needs a few thousand positions (an independent search agrees).
const Columns kDeepDeadEnd = {{2, 7, 3, 4}, {8, 7, 5},  {0, 1, 9, 9}, {7, 6, 0, 1},  {7, 10},
                              {3, 6, 3, 3}, {2, 6, 5, 4}, {0, 8, 0},  {1, 10, 4, 1}, {2, 4},
                              {5, 2, 9},    {8, 8, 5},  {10, 10, 6, 9}};

TEST(DeadEndSearch, TellsDeadBoardsFromOnesThatOnlyLookDead) {
  struct Case {
    const char* name;
    Columns columns;
    int capacity;
    EDeadEnd verdict;
  };
  const Case cases[] = {
      {"full tubes, no pour at all", {{0, 1, 0, 1}, {1, 0, 1, 0}}, 4, EDeadEnd::Dead},
      {"pours left, none of them leads out", {{3, 4, 2, 4}, {3, 3, 3}, {2, 4, 4, 2}, {2}}, 4, EDeadEnd::Dead},
      {"a colour that can never fill a tube", {{0, 0, 0}, {}}, 4, EDeadEnd::Dead},
      {"smaller tubes, no pour", {{0, 1, 0}, {1, 0, 1}}, 3, EDeadEnd::Dead},
      {"proof needs thousands of positions", kDeepDeadEnd, 4, EDeadEnd::Dead},
      {"each top sits on the other colour, one empty tube", {{0, 0, 0, 1}, {1, 1, 1, 0}, {}}, 4, EDeadEnd::Winnable},
      {"the same dead end with an extra tube", {{3, 4, 2, 4}, {3, 3, 3}, {2, 4, 4, 2}, {2}, {}}, 4, EDeadEnd::Winnable},
      {"a pour that looks wrong but keeps a win", {{3, 4, 2}, {3, 3, 3, 2}, {2, 4, 4, 2}, {4}}, 4, EDeadEnd::Winnable},
      {"no empty tube, one pour frees the rest", {{1, 0, 0, 0}, {0}, {1, 1, 1}}, 4, EDeadEnd::Winnable},
      {"already won", {{0, 0, 0, 0}, {}, {1, 1, 1, 1}}, 4, EDeadEnd::Winnable},
      {"smaller tubes, winnable", {{0, 1}, {1, 0}, {}, {0, 1}}, 3, EDeadEnd::Winnable},
  };
  for (const Case& c : cases) {
    const Board board = MakeBoard(c.columns);
    EXPECT_EQ(SearchDeadEnd(board, c.capacity).verdict, c.verdict) << c.name;
    // Tests the table itself: a wrong verdict written in a case fails here, apart from a fault in
    // the search.
    EXPECT_EQ(ReachesAWin(board, c.capacity), c.verdict == EDeadEnd::Winnable) << c.name << ": the case itself is wrong";
  }
}

// Random small deals, tubes of any height: the verdict always matches the full search.
TEST(DeadEndSearch, AgreesWithTheFullSearchOnRandomDeals) {
  // The fixed seed gives the same 300 deals on each run, so a failing deal number can be
  // reproduced.
  uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The state wraps at 32 bits, and the low bits of such a generator repeat after short periods,
    // so they are dropped.
    return state >> 8;
  };
  int dead = 0, winnable = 0;
  for (int deal = 0; deal < 300; ++deal) {
    // Gives 2 to 4 colours, tubes of 3 or 4 layers and one or two tubes more than colours. Deal 5
    // has 4 colours, capacity 4 and 6 tubes: 16 units in 24 places.
    const int colours = 2 + deal % 3;
    const int capacity = 3 + deal % 2;
    Board board(static_cast<size_t>(colours + 1 + deal % 2));
    for (int c = 0; c < colours; ++c) {
      for (int k = 0; k < capacity; ++k) {
        // Draws again until a tube has room. There are more places than units, so one with room
        // exists, and the tubes end up with uneven heights.
        for (;;) {
          PourRules::Tube& tube = board[next() % board.size()];
          if (tube.count < capacity) {
            tube.slots[tube.count++] = c;
            break;
          }
        }
      }
    }
    const EDeadEnd verdict = SearchDeadEnd(board, capacity).verdict;
    // Unknown has to be ruled out first: the comparison below would take it for "not winnable" and
    // pass on a dead board.
    ASSERT_NE(verdict, EDeadEnd::Unknown) << "deal " << deal;
    EXPECT_EQ(verdict == EDeadEnd::Winnable, ReachesAWin(board, capacity)) << "deal " << deal << ": " << Key(board);
    (verdict == EDeadEnd::Dead ? dead : winnable) += 1;
  }
  // Without both kinds in fair number, a search that gave one fixed answer could agree with most
  // deals.
  EXPECT_GT(dead, 20) << "the deals must hold dead boards too";
  EXPECT_GT(winnable, 20);
}

TEST(DeadEndSearch, OutOfBudgetSaysNothing) {
  const Board board = MakeBoard(kDeepDeadEnd);
  // A budget of one byte stops the search almost at once, yet it must still report the positions
  // it looked at.
  const DeadEndAnswer starved = SearchDeadEnd(board, 4, 1);
  EXPECT_EQ(starved.verdict, EDeadEnd::Unknown) << "a search cut short proves nothing";
  EXPECT_GT(starved.statesExplored, 0u);
  const DeadEndAnswer full = SearchDeadEnd(board, 4);
  EXPECT_EQ(full.verdict, EDeadEnd::Dead);
  EXPECT_GT(full.statesExplored, starved.statesExplored);
}

// The search in slices, each as short as it can be, answers as the whole search does, out
// of budget included: slices ended by a deadline already past, and by a stop flag raised
// with no deadline (as a stale search on the desktop's worker is stopped; going on from
// there, as a later Step does, must lose nothing).
TEST(DeadEndSearch, SlicedAnswersAsTheWholeSearch) {
  struct Case {
    const char* name;
    Columns columns;
    size_t budgetBytes;
    EDeadEnd verdict;
  };
  const Case cases[] = {
      {"deep dead end", kDeepDeadEnd, kDeadEndBudgetBytes, EDeadEnd::Dead},
      {"deep dead end, starved", kDeepDeadEnd, 1, EDeadEnd::Unknown},
      {"deep dead end, out of budget part way", kDeepDeadEnd, 48 << 10, EDeadEnd::Unknown},
      {"a colour that can never fill a tube", {{0, 0, 0}, {}}, kDeadEndBudgetBytes, EDeadEnd::Dead},
      {"already won", {{0, 0, 0, 0}, {}, {1, 1, 1, 1}}, kDeadEndBudgetBytes, EDeadEnd::Winnable},
      {"the deep dead end with an extra tube", [] {
         Columns wider = kDeepDeadEnd;
         wider.push_back({});
         return wider;
       }(), kDeadEndBudgetBytes, EDeadEnd::Winnable},
  };
  for (const Case& c : cases) {
    const Board board = MakeBoard(c.columns);
    const DeadEndAnswer whole = SearchDeadEnd(board, 4, c.budgetBytes);
    ASSERT_EQ(whole.verdict, c.verdict) << c.name << ": the case itself is wrong";
    // Raised from the start and not lowered, so each slice is asked to stop as soon as it begins.
    const std::atomic<bool> stop{true};
    for (const bool byStop : {false, true}) {
      SCOPED_TRACE(byStop ? "stopped by its flag" : "stopped by its deadline");
      DeadEndSearch search(board, 4, c.budgetBytes);
      const auto step = [&] {
        // The latest possible time leaves the flag as the only reason to stop; the earliest
        // possible one, in the other branch, is a deadline already past.
        return byStop ? search.Step(SolverRun::Clock::time_point::max(), &stop)
                      : search.Step(SolverRun::Clock::time_point::min());
      };
      // Starts at 1 because the call that brings the answer ends the loop without being counted.
      // The loop ends only if every slice, however short, moves the search on.
      size_t slices = 1;
      std::optional<DeadEndAnswer> sliced;
      while (!(sliced = step())) ++slices;
      EXPECT_EQ(sliced->verdict, whole.verdict) << c.name;
      // Equal counts of positions and bytes show that going on after a stop neither repeats nor
      // skips work, which the verdict alone would not reveal.
      EXPECT_EQ(sliced->statesExplored, whole.statesExplored) << c.name;
      EXPECT_EQ(sliced->peakBytes, whole.peakBytes) << c.name;
      // Small boards may be settled within a slice or two, so only the long searches have to prove
      // that they were cut.
      if (whole.statesExplored > 1000) {
        EXPECT_GT(slices, 20u) << c.name << ": the search must have been sliced";
      }
    }
  }
}

}  // namespace
