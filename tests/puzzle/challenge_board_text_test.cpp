// The saved challenge board's bytes are fixed: they are compared here character for
// character, including stale slots above the layer count and empty tubes.
#include <gtest/gtest.h>

#include "puzzle/ChallengeBoardText.h"

namespace {

TubeModel Tube(int32_t count, std::array<int32_t, kTubeSlots> slots) {
  return TubeModel{.NumberTube = count, .LiquidIds = slots, .StateTube = EStateTube::None};
}

struct TextCase {
  const char* name;
  int32_t level;
  std::vector<TubeModel> tubes;
  const char* expected;
};

class ChallengeBoardTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ChallengeBoardTextTest, WritesExactBytes) {
  const TextCase& c = GetParam();
  EXPECT_EQ(WriteChallengeBoardText(c.level, c.tubes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ChallengeBoardTextTest,
    ::testing::Values(
        TextCase{"ThreeTubesOfLevel12", 12,
                 {Tube(3, {3, 3, 1, -1}), Tube(0, {-1, -1, -1, -1}), Tube(1, {2, -1, -1, -1})},
                 R"({"no":"12","map":[{"values":[3,3,1]},{"values":[]},{"values":[2]}]})"},
        // A poured-out tube keeps stale ids above its count; they are not layers.
        TextCase{"StaleSlotsAboveCountAreNotWritten", 7,
                 {Tube(1, {4, 2, 2, -1}), Tube(4, {2, 2, 2, 2})},
                 R"({"no":"7","map":[{"values":[4]},{"values":[2,2,2,2]}]})"},
        TextCase{"LastTubeEmptyClosesBothBrackets", 3,
                 {Tube(2, {0, 1, -1, -1}), Tube(0, {5, 5, -1, -1})},
                 R"({"no":"3","map":[{"values":[0,1]},{"values":[]}]})"},
        TextCase{"EmptySlotInsideCountIsSkipped", 1,
                 {Tube(3, {0, -1, 1, -1})},
                 R"({"no":"1","map":[{"values":[0,1]}]})"}),
    [](const ::testing::TestParamInfo<TextCase>& testInfo) { return testInfo.param.name; });

}  // namespace
