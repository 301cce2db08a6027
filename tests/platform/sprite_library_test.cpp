// Sprite pictures whose pixels were dropped after upload: the size stays without painting
// again, and asking for the picture paints the same pixels at the same address.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/SpriteLibrary.h"

namespace {

TEST(SpriteLibrary, ADroppedPictureKeepsItsSizeAndIsPaintedAgainWhenAskedFor) {
  int painted = 0;
  SpriteLibrary::Register("test/dropped", [&painted] {
    ++painted;
    SpriteArt art;
    art.pixelsPerUnit = 10;
    art.bitmap = Bitmap::Blank(20, 30);
    for (std::size_t i = 0; i < art.bitmap.rgba.size(); ++i) art.bitmap.rgba[i] = static_cast<std::uint8_t>(i * 7);
    return art;
  });
  const SpriteArt* first = SpriteLibrary::Get("test/dropped");
  const std::vector<std::uint8_t> pixels = first->bitmap.rgba;

  SpriteLibrary::DropPixels("test/dropped");
  EXPECT_TRUE(first->bitmap.rgba.empty());
  EXPECT_EQ(SpriteLibrary::WorldSize("test/dropped"), (Vector2{2, 3}));
  EXPECT_EQ(painted, 1) << "the size alone must not paint the picture again";

  const SpriteArt* again = SpriteLibrary::Get("test/dropped");
  EXPECT_EQ(again, first) << "the atlas keeps this address";
  EXPECT_EQ(again->bitmap.rgba, pixels);
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(SpriteLibrary::Get("test/dropped"), first);
  EXPECT_EQ(painted, 2) << "a picture that was not dropped is not painted again";

  SpriteLibrary::DropPixels("test/unknown");  // nothing to drop: no effect, no crash
  SpriteLibrary::Clear();
}

}  // namespace
