/*
 * Checks the pour arithmetic with tables of small boards. Columns are plain vectors of colour ids
 * with the bottom layer first and the top layer last; they go straight into the PourRules queries,
 * and the answers are compared with written-out values. The tests that move layers build real
 * tubes with MakeTube, pour with ApplyPour and read both tubes back. No state passes from one test
 * to another, and the streamed name or contents tells which row failed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "solver/PourRules.h"

namespace {

using PourRules::Layers;
using Column = std::vector<int32_t>;

struct TopRunCase {
  Column tube;
  int32_t color;
  int32_t length;
};

// Colour 0 is a real colour, as {1, 1, 0, 0} gives colour 0 with length 2, so an empty tube has to
// answer kNoColor instead of zero. The run is counted down from the top and ends at the first
// other colour: {2, 0, 2} gives 1, not 2.
TEST(PourRules, TopRun) {
  const std::vector<TopRunCase> cases{
      {{0, 1, 1, 1}, 1, 3}, {{2, 0, 2}, 2, 1}, {{3, 3, 3, 3}, 3, 4},
      {{5}, 5, 1},          {{1, 1, 0, 0}, 0, 2}, {{}, PourRules::kNoColor, 0},
  };
  for (const TopRunCase& c : cases) {
    const PourRules::TopRun run = PourRules::GetTopRun(c.tube);
    EXPECT_EQ(run.color, c.color) << testing::PrintToString(c.tube);
    EXPECT_EQ(run.length, c.length) << testing::PrintToString(c.tube);
  }
}

struct CompleteCase {
  Column tube;
  int capacity;
  bool complete;
};

// Complete means one colour filling the whole capacity, so {2, 2, 2} fails at capacity 4 and
// passes at 3. An empty tube is not complete, although it does not stand in the way of a win.
TEST(PourRules, Completeness) {
  const std::vector<CompleteCase> cases{
      {{2, 2, 2, 2}, 4, true}, {{2, 2, 2}, 4, false}, {{2, 2, 1, 2}, 4, false},
      {{1, 2, 2, 2}, 4, false}, {{}, 4, false},       {{2, 2, 2}, 3, true},
      {{2, 2, 2, 2}, 9, true},  // capacity is held to the four slots
  };
  for (const CompleteCase& c : cases) {
    EXPECT_EQ(PourRules::IsComplete(c.tube, c.capacity), c.complete)
        << testing::PrintToString(c.tube) << " capacity " << c.capacity;
  }
}

struct PourCase {
  const char* name;
  Column source;
  Column target;
  int amount;      // under the colour rule
  int hintAmount;  // when a hint lets this pour ignore the colour rule
};

// The amount is the smaller of the top run and the free slots. For {4, 4, 4} onto {1, 4} the run
// is 3 and the room 2, so 2 layers go. A different top colour turns that into 0, while the hint
// amount skips this one check: {1, 1, 1} onto {2, 2} gives 0 and 2.
TEST(PourRules, PourAmounts) {
  const std::vector<PourCase> cases{
      {"one slot free, same top: one layer", {0, 2, 2, 2}, {1, 1, 2}, 1, 1},
      {"whole run into empty", {0, 2, 2, 2}, {}, 3, 3},
      {"full one-colour tube into empty", {3, 3, 3, 3}, {}, 4, 4},
      {"single top layer", {1, 0, 0, 2}, {2}, 1, 1},
      {"run fits exactly", {1, 1, 4, 4}, {0, 4}, 2, 2},
      {"run fits partly", {4, 4, 4}, {1, 4}, 2, 2},
      {"other top colour", {0, 1}, {2}, 0, 1},
      {"other top colour, run longer than room", {1, 1, 1}, {2, 2}, 0, 2},
      {"full target, same colour", {2}, {2, 2, 2, 2}, 0, 0},
      {"full target, other colour", {2}, {0, 1, 0, 1}, 0, 0},
      {"empty source", {}, {}, 0, 0},
      {"empty source, partial target", {}, {1}, 0, 0},
  };
  for (const PourCase& c : cases) {
    EXPECT_EQ(PourRules::PourAmount(c.source, c.target), c.amount) << c.name;
    EXPECT_EQ(PourRules::HintPourAmount(c.source, c.target), c.hintAmount) << c.name;
  }
}

TEST(PourRules, PourAmountsFollowASmallerCapacity) {
  // With three-layer tubes a tube of three is full and the room is counted against three.
  EXPECT_EQ(PourRules::PourAmount(Column{1, 1}, Column{0, 0, 1}, 3), 0);
  EXPECT_EQ(PourRules::PourAmount(Column{1, 1}, Column{1}, 3), 2);
  // The room is 3 - 1 = 2, so the run of three is cut to two; counted against four slots all three
  // would fit.
  EXPECT_EQ(PourRules::PourAmount(Column{1, 1, 1}, Column{1}, 3), 2);
  EXPECT_FALSE(PourRules::CanReceive(Column{0, 1, 1}, 1, 3));
}

struct WinCase {
  const char* name;
  std::vector<Column> board;
  bool won;
};

// Each tube must be either empty or complete. {1, 1} twice holds a single colour but fills neither
// tube, so it is not won, while a board of nothing but empty tubes is.
TEST(PourRules, WinTest) {
  const std::vector<WinCase> cases{
      {"three complete, two empty", {{1, 1, 1, 1}, {}, {0, 0, 0, 0}, {2, 2, 2, 2}, {}}, true},
      {"three complete, one single layer", {{1, 1, 1, 1}, {0, 0, 0, 0}, {2, 2, 2, 2}, {3}}, false},
      {"one colour split over two tubes", {{1, 1}, {1, 1}}, false},
      {"full but mixed", {{1, 1, 1, 2}, {2, 2, 2, 1}}, false},
      {"all empty", {{}, {}}, true},
  };
  for (const WinCase& c : cases) {
    std::vector<Layers> tubes(c.board.begin(), c.board.end());
    EXPECT_EQ(PourRules::IsWon(tubes), c.won) << c.name;
  }
}

// Here count is both the next free slot and the number of layers so far, which puts the first id
// at the bottom. Pass at most kTubeSlots ids.
PourRules::Tube MakeTube(const Column& layers) {
  PourRules::Tube tube;
  for (int32_t id : layers) {
    tube.slots[tube.count++] = id;
  }
  return tube;
}

TEST(PourRules, ApplyPourMovesTheTopLayersAndClearsTheSource) {
  PourRules::Tube source = MakeTube({0, 2, 2, 2});
  PourRules::Tube target = MakeTube({1, 1, 2});
  PourRules::ApplyPour(source, target, PourRules::PourAmount(source.layers(), target.layers()));
  EXPECT_EQ(Column(source.layers().begin(), source.layers().end()), (Column{0, 2, 2}));
  EXPECT_EQ(Column(target.layers().begin(), target.layers().end()), (Column{1, 1, 2, 2}));
  // The comparisons above cover the layers that remain, so the emptied slot is read directly:
  // index 3 held the top colour before the single layer moved.
  EXPECT_EQ(source.slots[3], PourRules::kNoColor);
}

// Amounts larger than a pour allows move only what the top run and the free slots give,
// so every colour keeps its number of units.
TEST(PourRules, ApplyPourMovesAtMostTheTopRunAndFitsTheTarget) {
  struct Case {
    const char* name;
    Column source, target;
    int amount;
    Column sourceAfter, targetAfter;
  };
  for (const Case& c : {Case{"TargetFullAfterOne", {3, 3}, {3, 3, 3}, 4, {3}, {3, 3, 3, 3}},
                        Case{"RunOfOneUnderAnotherColour", {0, 1}, {}, 2, {0}, {1}},
                        Case{"RunOfTwoOfFour", {2, 0, 1, 1}, {}, 4, {2, 0}, {1, 1}},
                        Case{"NothingAsked", {1, 1}, {1}, 0, {1, 1}, {1}},
                        Case{"EmptySource", {}, {1}, 3, {}, {1}}}) {
    SCOPED_TRACE(c.name);
    PourRules::Tube source = MakeTube(c.source);
    PourRules::Tube target = MakeTube(c.target);
    PourRules::ApplyPour(source, target, c.amount);
    EXPECT_EQ(Column(source.layers().begin(), source.layers().end()), c.sourceAfter);
    EXPECT_EQ(Column(target.layers().begin(), target.layers().end()), c.targetAfter);
    // Starts at count, the first slot above the remaining layers, so a colour left behind by a
    // longer pour is found in any free slot.
    for (int k = source.count; k < PourRules::kTubeSlots; ++k) EXPECT_EQ(source.slots[k], PourRules::kNoColor) << k;
  }
}

}  // namespace
