// The menu's chest bar: the share of the way from the chest reached last to the next,
// with its percentage rounded half to even.
#include <gtest/gtest.h>

#include <vector>

#include "state/screens/ChestProgress.h"

namespace {

// Builds chests that have only a level; their reward lists stay empty, as the progress depends on
// the levels.
std::vector<ChestItem> Chests(std::initializer_list<int32_t> levels) {
  std::vector<ChestItem> chests;
  for (int32_t level : levels) chests.push_back({level, {}});
  return chests;
}

// Where there is a span, the expected fill is (L - P) / (R - P): with L 14, R 18 and P 10 it is 4
// / 8 = 0.5. Once L reaches R the bar is back at 0, not full.
struct ProgressCase {
  const char* name;
  int32_t won;       // L
  int32_t next;      // R
  int32_t reached;   // P
  float fill;
  const char* text;
};

// 1/8 is 12.5 percent and gives 12, while 3/8 is 37.5 and gives 38: both ties go to the even
// neighbour. The last row has R equal to P, where the division would be by zero, so it must answer
// 0.
TEST(MenuChestProgress, FillAndPercentFromTheLastChestToTheNext) {
  const std::vector<ChestItem> chests = Chests({4, 10, 18, 800});
  const ProgressCase cases[] = {
      {"half way", 5, 10, 0, 0.5f, "50%"},
      {"at the next chest", 10, 10, 4, 0, "0%"},
      {"one eighth rounds down to even", 1, 8, 0, 0.125f, "12%"},
      {"three eighths rounds up to even", 3, 8, 0, 0.375f, "38%"},
      {"just past a reached chest", 4, 10, 4, 0, "0%"},
      {"half way after a reached chest", 14, 18, 10, 0.5f, "50%"},
      {"one third", 11, 13, 10, 1.0f / 3, "33%"},
      {"no span left past the reached chest", 800, 0, 0, 0, "0%"},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ChestProgress progress = ChestProgressFor(c.won, chests, c.next, c.reached);
    EXPECT_TRUE(progress.visible);
    EXPECT_FLOAT_EQ(progress.fill, c.fill);
    EXPECT_EQ(progress.text, c.text);
  }
}

// 19 is past the last chest at 18, so there is nothing to head for and the bar is hidden. Exactly
// 18 still counts as having a chest ahead. An empty list hides the bar too.
TEST(MenuChestProgress, HiddenWhenNoChestIsAtOrAboveTheLevelsWon) {
  EXPECT_FALSE(ChestProgressFor(19, Chests({4, 10, 18}), 0, 18).visible);
  EXPECT_FALSE(ChestProgressFor(0, {}, 0, 0).visible);
  EXPECT_TRUE(ChestProgressFor(18, Chests({4, 10, 18}), 18, 10).visible);  // "at least" L
}

}  // namespace
