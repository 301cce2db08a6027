/*
 * Checks how a board's opening is classified and how a long run is raised to the top. Boards are
 * written as columns of colour ids, bottom layer first, and go through the same Level conversion
 * that level files use. The first test holds each predicate against hand-made boards; the second
 * compares layer counts before and after a change.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tools/levels/Opening.h"
#include "solver/PackedBoard.h"

namespace {

// The conversion result is dereferenced unchecked, so the columns must hold ids and sizes that
// BoardFromLevel accepts.
std::vector<PourRules::Tube> Board(const std::vector<std::vector<int32_t>>& columns) {
  Level level;
  for (const auto& column : columns) level.map.push_back({column});
  return *BoardFromLevel(level).tubes;
}

std::map<int32_t, int> LayerCounts(const std::vector<PourRules::Tube>& board) {
  std::map<int32_t, int> counts;
  for (const PourRules::Tube& tube : board)
    for (int32_t id : tube.layers()) ++counts[id];
  return counts;
}

TEST(Opening, TellsHowABoardOpens) {
  // Neighbouring cases differ by little: in the fifth, each 2 has two layers above it, while in
  // the sixth one 2 sits at index 2 under a single layer, which is enough to clear the buried
  // flag.
  const struct {
    const char* name;
    std::vector<std::vector<int32_t>> columns;
    bool spare, run, buried;
  } cases[] = {
      {"plain", {{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}, false, false, false},
      {"three empty tubes", {{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}, {}}, true, false, false},
      {"run of three on top", {{1, 0, 0, 0}, {0, 1, 1, 1}, {}, {}}, false, true, false},
      {"a complete tube is no run", {{0, 0, 0, 0}, {1, 1, 2, 1}, {2, 2, 2, 1}, {}, {}}, false, false, false},
      {"colour 2 under two layers everywhere", {{2, 2, 0, 1}, {2, 2, 1, 0}, {0, 1, 0, 1}, {}, {}}, false, false, true},
      {"one layer of 2 too high", {{2, 2, 0, 1}, {2, 0, 2, 1}, {0, 1, 0, 1}, {}, {}}, false, false, false},
  };
  for (const auto& c : cases) {
    const auto board = Board(c.columns);
    EXPECT_EQ(HasSpareTubes(board), c.spare) << c.name;
    EXPECT_EQ(HasLongRunOnTop(board), c.run) << c.name;
    EXPECT_EQ(HasBuriedColour(board), c.buried) << c.name;
    // Plain accepts every board here, even those with another trait.
    EXPECT_TRUE(Opens(board, EOpening::Plain)) << c.name;
    EXPECT_EQ(Opens(board, EOpening::BuriedColour), c.buried) << c.name;
  }
}

// Raising a run only moves layers between tubes: every colour keeps its count.
TEST(Opening, RaisesALongRunWithoutChangingTheColours) {
  std::mt19937 random(7);
  for (int deal = 0; deal < 50; ++deal) {
    // No two neighbouring layers match, so a long run can only come from RaiseLongRun.
    auto board = Board({{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}, {}, {}});
    std::shuffle(board.begin(), board.end(), random);
    const auto before = LayerCounts(board);
    ASSERT_TRUE(RaiseLongRun(board, random)) << deal;
    EXPECT_TRUE(HasLongRunOnTop(board)) << deal;
    EXPECT_EQ(LayerCounts(board), before) << deal;
  }
  auto empty = Board({{}, {}});
  EXPECT_FALSE(RaiseLongRun(empty, random));
}

}  // namespace
