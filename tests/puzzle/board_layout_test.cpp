// The board layout against the reference table for spacing 0.5 on a 9:16 portrait
// screen: row split, width, row offset and camera size.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "puzzle/BoardLayout.h"

namespace {

// 540 / 960 gives 0.5625, so the screen argument is width over height, and the square screen used
// further down is 1.0.
constexpr float kPortrait = 540.0f / 960.0f;
// Rounding to four decimals can move a value by up to 5e-5, and the remaining 1e-5 leaves room for
// float error.
constexpr float kTableTolerance = 6e-5f;  // the table is rounded to four decimals

struct LayoutCase {
  int tubes;
  std::vector<int> rows;  // tubes per row, top to bottom
  float expectWidth;
  float rowOffset;        // Y of the top row (0.25 for one row)
  float cameraSize;
};

// Counts tubes per distinct y, from the top row down.
std::vector<int> RowCounts(const std::vector<Vector2>& positions) {
  // Float keys are compared exactly, so tubes of one row must share an identical y; the slightest
  // difference would split the row and fail the test. Five tubes in rows of three and two give {3,
  // 2}.
  std::map<float, int, std::greater<>> rows;
  for (const Vector2& p : positions) ++rows[p.y];
  std::vector<int> counts;
  for (const auto& [y, count] : rows) counts.push_back(count);
  return counts;
}

class BoardLayoutTableTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BoardLayoutTableTest, MatchesReferenceTable) {
  const LayoutCase& c = GetParam();
  const HolderLayout layout = ComputeHolderLayout(c.tubes, 0.5f, kPortrait);
  // Stops the case here on a wrong count, because front() below must not be called on an empty
  // vector.
  ASSERT_EQ(layout.positions.size(), static_cast<size_t>(c.tubes));
  EXPECT_EQ(RowCounts(layout.positions), c.rows);
  EXPECT_NEAR(layout.expectWidth, c.expectWidth, kTableTolerance);
  EXPECT_NEAR(layout.positions.front().y, c.rowOffset, kTableTolerance);
  EXPECT_NEAR(layout.cameraSize, c.cameraSize, kTableTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Portrait, BoardLayoutTableTest,
    ::testing::Values(LayoutCase{1, {1}, 2.0f, 0.25f, 2.2823f}, LayoutCase{3, {3}, 2.0f, 0.25f, 2.2823f},
                      LayoutCase{4, {4}, 2.0f, 0.25f, 2.2823f}, LayoutCase{5, {3, 2}, 2.1f, 0.6239f, 2.3775f},
                      LayoutCase{6, {3, 3}, 2.1f, 0.6239f, 2.3775f}, LayoutCase{7, {4, 3}, 2.5f, 0.7311f, 2.7520f},
                      LayoutCase{9, {5, 4}, 3.0f, 0.8603f, 3.2071f}, LayoutCase{10, {5, 5}, 3.0f, 0.8603f, 3.2071f},
                      LayoutCase{11, {4, 4, 3}, 2.9f, 1.2802f, 3.1172f},
                      LayoutCase{12, {4, 4, 4}, 2.9f, 1.2802f, 3.1172f},
                      LayoutCase{14, {5, 5, 4}, 3.0f, 1.3192f, 3.2071f},
                      LayoutCase{16, {6, 5, 5}, 3.5f, 1.5092f, 3.6478f},
                      LayoutCase{19, {7, 6, 6}, 4.0f, 1.6913f, 4.0745f},
                      LayoutCase{21, {7, 7, 7}, 4.0f, 1.6913f, 4.0745f}),
    [](const ::testing::TestParamInfo<LayoutCase>& testInfo) { return "Tubes" + std::to_string(testInfo.param.tubes); });

TEST(BoardLayoutTest, RowsAreCentredAndHandedOutTopLeftFirst) {
  const HolderLayout layout = ComputeHolderLayout(5, 0.5f, kPortrait);
  // A row of n tubes starts at -(n - 1) * 0.5 / 2: three tubes start at -0.5, two at -0.25. Index
  // 3 is therefore the first tube of the lower row, which mirrors the upper one about y = 0.
  const std::vector<float> xs{-0.5f, 0.0f, 0.5f, -0.25f, 0.25f};
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(layout.positions[i].x, xs[i]) << "tube " << i;
  EXPECT_FLOAT_EQ(layout.positions[3].y, -layout.positions[0].y);
}

TEST(BoardLayoutTest, WiderScreenBringsRowsCloser) {
  const float portrait = ComputeHolderLayout(12, 0.5f, kPortrait).positions.front().y;
  const float square = ComputeHolderLayout(12, 0.5f, 1.0f).positions.front().y;
  EXPECT_LT(square, portrait);
  // Only the row distance reacts to the screen shape here; the camera size of the same 12 tubes
  // must stay equal.
  EXPECT_FLOAT_EQ(ComputeHolderLayout(12, 0.5f, 1.0f).cameraSize,
                  ComputeHolderLayout(12, 0.5f, kPortrait).cameraSize);
}

}  // namespace
