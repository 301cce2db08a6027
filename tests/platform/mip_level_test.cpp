#include "platform/render/MipLevel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct HalveCase {
  const char* name;
  int width, height, channels;
  std::vector<std::uint8_t> texels;    // rows bottom first
  std::vector<std::uint8_t> expected;  // the level below
};

// Each texel of the level below is the rounded mean of the block it covers: 2 x 2, or a
// pair where the level is one texel high or wide; halves round up, as GL's own build.
class HalvedLevelTest : public ::testing::TestWithParam<HalveCase> {};

TEST_P(HalvedLevelTest, IsTheRoundedMeanOfEachBlock) {
  const HalveCase& c = GetParam();
  EXPECT_EQ(HalvedLevel({c.width, c.height, c.channels, c.texels}).texels, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, HalvedLevelTest,
    ::testing::Values(
        // 4 x 2, one channel: blocks (0,4,8,12) -> 6 and (1,2,3,5) -> 11/4 = 2.75 -> 3.
        HalveCase{"one_channel_blocks", 4, 2, 1, {0, 4, 1, 2, 8, 12, 3, 5}, {6, 3}},
        // Means of x.5 round up, of x.25 down: (1,2,1,2) -> 1.5 -> 2, (1,0,0,0) -> 0.
        HalveCase{"halves_round_up", 4, 2, 1, {1, 2, 1, 0, 1, 2, 0, 0}, {2, 0}},
        // Each of four channels on its own (a premultiplied RGBA 2 x 2 to one texel).
        HalveCase{"rgba_channels_apart", 2, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255},
                  {64, 64, 64, 191}},
        // Blocks never wrap to the next row: a 4 x 4 picture's bottom-right block.
        HalveCase{"blocks_stay_in_their_rows", 4, 4, 1,
                  {0, 0, 200, 200, 0, 0, 200, 200, 9, 9, 9, 9, 9, 9, 9, 9}, {0, 200, 9, 9}},
        HalveCase{"one_texel_high_pairs", 4, 1, 1, {10, 20, 255, 0}, {15, 128}},
        HalveCase{"one_texel_wide_pairs", 1, 4, 2, {10, 0, 20, 0, 7, 255, 8, 255}, {15, 0, 8, 255}},
        HalveCase{"last_level_stays", 1, 1, 1, {77}, {77}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A region made again is what the whole level below gives there, and nothing outside it
// is written: a sprite's upload must not touch its neighbours' texels.
TEST(HalveRegionTest, MakesTheRegionAsTheWholeLevelAndLeavesTheRest) {
  MipTexels level{8, 4, 2, {}};
  for (int i = 0; i < 8 * 4 * 2; ++i) level.texels.push_back(static_cast<std::uint8_t>(i * 37 % 251));
  const MipTexels whole = HalvedLevel(level);
  MipTexels below{4, 2, 2, std::vector<std::uint8_t>(4 * 2 * 2, 9)};
  HalveRegion(level, below, 1, 1, 3, 2);  // columns 1-2 of the top row
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool inside = y == 1 && x >= 1 && x < 3;
      for (int c = 0; c < 2; ++c) {
        const std::size_t i = (static_cast<std::size_t>(y) * 4 + x) * 2 + c;
        EXPECT_EQ(below.texels[i], inside ? whole.texels[i] : 9) << x << "," << y << " channel " << c;
      }
    }
  }
  EXPECT_EQ(Crop(whole, 1, 1, 3, 2), (std::vector<std::uint8_t>(whole.texels.begin() + 10, whole.texels.begin() + 14)));
}

}  // namespace
