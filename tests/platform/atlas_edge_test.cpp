// Opaque pictures packed side by side on a shared atlas page keep their own colour out to
// their very edge, however large or small they are drawn: filtering at the edge must not
// mix in the page's transparent clear (a dark line where a full-screen picture meets the
// window's edge) nor the neighbouring picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/SpriteLibrary.h"
#include "render_fixture.h"

namespace {

constexpr Color kOrange{0.9f, 0.6f, 0.2f, 1}, kTeal{0.2f, 0.7f, 0.6f, 1};

// A flat opaque picture of `size` x `size` pixels, one world unit across.
SpriteArt Flat(int size, Color color) {
  SpriteArt art{Bitmap::Blank(size, size), static_cast<float>(size), {0.5f, 0.5f}, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = art.bitmap.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(std::lround(color.r * 255));
      p[1] = static_cast<std::uint8_t>(std::lround(color.g * 255));
      p[2] = static_cast<std::uint8_t>(std::lround(color.b * 255));
      p[3] = 255;
    }
  }
  return art;
}

struct EdgeCase {
  const char* name;
  int size;     // the pictures' pixels across
  float scale;  // world units across as drawn (the window shows 2 units top to bottom)
};

class AtlasEdgeTest : public RenderTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  // The colour of the pixel just inside each edge of a drawn square of `side` world units
  // centred on `centre`: the first pixel whose centre lies a quarter pixel inside.
  void ExpectEdgesOf(Vector3 centre, float side, Color expected) {
    const Vector3 low = camera->WorldToScreenPoint(centre - Vector3{side / 2, side / 2, 0});
    const Vector3 high = camera->WorldToScreenPoint(centre + Vector3{side / 2, side / 2, 0});
    const Vector3 middle = camera->WorldToScreenPoint(centre);
    const int left = static_cast<int>(std::ceil(low.x - 0.25f)), right = static_cast<int>(std::floor(high.x - 0.75f));
    const int bottom = static_cast<int>(std::ceil(low.y - 0.25f)), top = static_cast<int>(std::floor(high.y - 0.75f));
    const int midX = static_cast<int>(middle.x), midY = static_cast<int>(middle.y);
    EXPECT_TRUE(Near(AtPixel(left, midY), expected, 0.03f)) << "left edge";
    EXPECT_TRUE(Near(AtPixel(right, midY), expected, 0.03f)) << "right edge";
    EXPECT_TRUE(Near(AtPixel(midX, bottom), expected, 0.03f)) << "bottom edge";
    EXPECT_TRUE(Near(AtPixel(midX, top), expected, 0.03f)) << "top edge";
  }
};

TEST_P(AtlasEdgeTest, OpaquePicturesKeepTheirColourToTheirVeryEdge) {
  const EdgeCase& c = GetParam();
  SpriteLibrary::Register("test/orange", [size = c.size] { return Flat(size, kOrange); });
  SpriteLibrary::Register("test/teal", [size = c.size] { return Flat(size, kTeal); });
  const Vector3 orangeAt{-0.27f, 0.3f, 0}, tealAt{0.27f, -0.3f, 0};
  AddSpriteFor("test/orange", orangeAt)->transform().SetLocalScale({c.scale, c.scale, 1});
  AddSpriteFor("test/teal", tealAt)->transform().SetLocalScale({c.scale, c.scale, 1});
  Capture();
  ExpectEdgesOf(orangeAt, c.scale, kOrange);
  ExpectEdgesOf(tealAt, c.scale, kTeal);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AtlasEdgeTest,
                         ::testing::Values(EdgeCase{"drawn_15_times_its_size", 16, 0.5f},
                                           EdgeCase{"drawn_at_a_third_of_its_size", 64, 0.044f},
                                           EdgeCase{"drawn_at_a_fifth_of_its_size", 64, 0.027f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
