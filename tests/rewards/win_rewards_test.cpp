// The bar and count arithmetic of the win popup and the coin effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "rewards/WinRewards.h"

namespace {

struct BarCase {
  int32_t level, last, next;
  const char* levelCaption;
  const char* chestCaption;
  float fill;
  bool reached;
};

// Tube rewards at 5 and 10 on a new record (the worked example), then chest and edge cases.
const BarCase kBarCases[] = {
    {3, 0, 5, "3 / 5", "60%", 0.6f, false},
    {4, 0, 5, "4 / 5", "80%", 0.8f, false},
    {5, 0, 5, "5 / 5", "100%", 1.0f, true},
    {6, 5, 10, "1 / 5", "20%", 0.2f, false},
    {1, 0, 8, "1 / 8", "12%", 0.125f, false},   // 12.5 rounds to the even 12
    {3, 0, 8, "3 / 8", "38%", 0.375f, false},   // 37.5 rounds to the even 38
    {7, 7, 7, "0 / 0", "100%", 1.0f, true},     // a reward level reached again: full, never NaN
};

TEST(WinRewardsTest, BarCaptionsAndFillsFollowTheRewardLevels) {
  for (const BarCase& c : kBarCases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " from " + std::to_string(c.last));
    const BarProgress bar = ComputeBarProgress(c.level, c.last, c.next);
    EXPECT_EQ(LevelBarCaption(bar), c.levelCaption);
    EXPECT_EQ(ChestBarCaption(bar), c.chestCaption);
    EXPECT_FLOAT_EQ(bar.targetFill, c.fill);
    EXPECT_EQ(bar.reached, c.reached);
  }
}

TEST(WinRewardsTest, FillStartsFromTheStoredValueExceptAFullBar) {
  EXPECT_FLOAT_EQ(FillStart(0.6f), 0.6f);
  EXPECT_FLOAT_EQ(FillStart(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(FillStart(0.0f), 0.0f);

  EXPECT_FLOAT_EQ(FillAt(0.6f, 0.8f, 0), 0.6f);
  EXPECT_FLOAT_EQ(FillAt(0.6f, 0.8f, 0.25f), 0.7f);
  EXPECT_FLOAT_EQ(FillAt(0.6f, 0.8f, 0.5f), 0.8f);
  EXPECT_FLOAT_EQ(FillAt(0.8f, 0.2f, 0.6f), 0.2f);  // past the end: the target, never beyond
}

TEST(WinRewardsTest, RoundingTakesHalvesToTheEvenNeighbour) {
  const struct { double in; int32_t out; } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.51, 3}, {-0.5, 0}, {-1.5, -2}, {7.49, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// Runs the count as the effect does, frame by frame at 60 Hz, and answers every shown value.
std::vector<int32_t> Count(int32_t from, int32_t to, float duration_s) {
  std::vector<int32_t> shown;
  int32_t current = from;
  for (float timer = 0; timer < duration_s; timer += 1.0f / 60) {
    current = CountStep(current, to, timer, duration_s);
    shown.push_back(current);
  }
  shown.push_back(to);
  return shown;
}

TEST(WinRewardsTest, CountMovesMonotonicallyToTheTargetWithoutOvershoot) {
  const struct { int32_t from, to; } cases[] = {{100, 150}, {150, 0}, {0, 10}, {40, 40}, {0, 100000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    const std::vector<int32_t> shown = Count(c.from, c.to, 0.9f);
    EXPECT_EQ(shown.front(), c.from);  // the first frame shows the old value
    EXPECT_EQ(shown.back(), c.to);
    for (std::size_t i = 1; i < shown.size(); ++i) {
      const int32_t step = shown[i] - shown[i - 1];
      EXPECT_TRUE(c.to >= c.from ? step >= 0 : step <= 0) << "value " << i << " turned back";
      EXPECT_TRUE(std::min(c.from, c.to) <= shown[i] && shown[i] <= std::max(c.from, c.to)) << shown[i];
    }
  }
}

TEST(WinRewardsTest, CountWithNoDurationShowsTheTargetAtOnce) { EXPECT_EQ(CountStep(5, 80, 0, 0), 80); }

}  // namespace
