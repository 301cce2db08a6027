// Placing sprites into an atlas page: spots lie inside the page and never overlap, a page
// of mixed sizes fills before it refuses, and a full page refuses instead of overlapping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SkylinePacker.h"

namespace {

struct Placed {
  int x, y, w, h;
};

bool Overlap(const Placed& a, const Placed& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Places every size in turn; fails the test on a refusal, an overlap or a spot outside.
std::vector<Placed> PlaceAll(SkylinePacker& packer, const std::vector<Placed>& sizes) {
  std::vector<Placed> placed;
  for (const Placed& size : sizes) {
    const auto spot = packer.Place(size.w, size.h);
    if (!spot) {
      ADD_FAILURE() << "no room for " << size.w << " x " << size.h << " after " << placed.size() << " pictures";
      break;
    }
    const Placed p{spot->x, spot->y, size.w, size.h};
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.x + p.w, packer.width());
    EXPECT_LE(p.y + p.h, packer.height());
    for (const Placed& other : placed) EXPECT_FALSE(Overlap(p, other)) << p.x << "," << p.y << " overlaps";
    placed.push_back(p);
  }
  return placed;
}

// The menu's first pictures as the atlas asks for them (padded): both glyph pictures
// side by side, a full-screen picture, then many icons. Rows of fixed height left the
// room beside the tall picture empty and opened a second page for the icons.
TEST(SkylinePacker, SmallPicturesFillTheRoomBesideATallOne) {
  SkylinePacker packer(2048, 2048);
  std::vector<Placed> sizes = {{0, 0, 16, 16}, {0, 0, 40, 12}, {0, 0, 1024, 768}, {0, 0, 1024, 768},
                               {0, 0, 548, 968}, {0, 0, 308, 228}, {0, 0, 520, 520}};
  for (int i = 0; i < 60; ++i) sizes.push_back({0, 0, 136, 136});
  PlaceAll(packer, sizes);
}

TEST(SkylinePacker, AFullPageRefusesAndKeepsWhatItHolds) {
  SkylinePacker packer(256, 256);
  const std::vector<Placed> placed = PlaceAll(packer, {{0, 0, 128, 256}, {0, 0, 128, 128}, {0, 0, 128, 128}});
  EXPECT_FALSE(packer.Place(1, 1)) << "every pixel is taken";
  EXPECT_EQ(placed.size(), 3u);
}

TEST(SkylinePacker, RefusesSizesThatCannotFit) {
  SkylinePacker packer(64, 32);
  for (const Placed& size : std::vector<Placed>{{0, 0, 0, 8}, {0, 0, 8, 0}, {0, 0, -4, 8}, {0, 0, 65, 8}, {0, 0, 8, 33}})
    EXPECT_FALSE(packer.Place(size.w, size.h)) << size.w << " x " << size.h;
  EXPECT_TRUE(packer.Place(64, 32)) << "the whole page still fits after the refusals";
}

}  // namespace
