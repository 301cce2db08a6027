// The game's one generator: half-open ranges, empty ranges, extremes, and the same
// numbers for the same seed.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/services/Random.h"

namespace {

// Each test draws from a generator built with a written-out seed, so a failure repeats on the next
// run. The int and float forms of Range are checked over many draws, because one draw says little
// about bounds. Next and Seed are then used to show that equal seeds give equal sequences.
TEST(RandomTest, IntRangesAreHalfOpenAndCoverEveryValue) {
  struct Case {
    int32_t min;
    int32_t max;
  };
  for (const Case& c : {Case{0, 1}, Case{0, 2}, Case{0, 7}, Case{-3, 3}, Case{100, 105}}) {
    Random rng(99);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const int32_t value = rng.Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    // Draws outside the range have already failed, so the count proves coverage: -3..3 must yield
    // six values, -3 to 2.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, EmptyRangesGiveTheirMinimum) {
  Random rng(1);
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(5, 2), 5);
  EXPECT_EQ(rng.Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(rng.Range(2.0f, -1.0f), 2.0f);
}

TEST(RandomTest, TheWidestIntRangeDoesNotOverflow) {
  Random rng(5);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width here is 4294967295, which fits an unsigned 32-bit number but overflows a signed
    // one.
    const int32_t value = rng.Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(value, INT32_MAX);
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatRangesStayHalfOpen) {
  Random rng(3);
  float lowest = 1e9f;
  float highest = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    const float value = rng.Range(-0.5f, 0.5f);
    ASSERT_GE(value, -0.5f);
    ASSERT_LT(value, 0.5f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // A generator stuck on one value would pass the bounds checks; these also need draws within 0.05
  // of both ends.
  EXPECT_LT(lowest, -0.45f);
  EXPECT_GT(highest, 0.45f);
}

TEST(RandomTest, TheSeedFixesTheSequence) {
  auto draws = [](uint64_t seed) {
    Random rng(seed);
    std::vector<uint32_t> values;
    for (int i = 0; i < 16; ++i) values.push_back(rng.Next());
    return values;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
  EXPECT_NE(draws(0), draws(1));
  EXPECT_EQ(Random(42).Seed(), 42u);
}

}  // namespace
