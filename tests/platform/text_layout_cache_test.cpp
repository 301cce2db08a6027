#include "platform/render/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Labels drawn through the cache must give exactly the quads DrawText gives, whatever
// changed since the last frame; only an unchanged label is copied instead of laid out.
class TextLayoutCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!font.Load()) GTEST_SKIP() << "DejaVu Sans is not installed";
    region.page = 0;
    region.u0 = 0.25f, region.v0 = 0, region.u1 = 0.75f, region.v1 = 0.5f;
  }

  // Draws the label through the cache and directly; true when both gave the same quads.
  bool DrawnAlike(const void* label) {
    cached.Begin();
    direct.Begin();
    cache.Draw(cached, label, texture, region, font, text, draw);
    DrawText(direct, texture, region, font, text, draw);
    const auto a = cached.vertices();
    const auto b = direct.vertices();
    const bool onTexture = !cached.batches().empty() && cached.batches().back().state.texture == texture &&
                           cached.batches().back().state.shading == EShading::Text &&
                           direct.batches().back().state.shading == EShading::Text;
    return onTexture && !a.empty() && a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0;
  }

  FontAtlas font;
  AtlasRegion region;
  unsigned texture = 7;
  std::string text = "Level 12";
  TextDraw draw{{100, 200, 300, 80}, 40, Color::white(), ETextAlignment::Center, false, 0, Color::black()};
  TextLayoutCache cache;
  Batcher cached, direct;
};

TEST_F(TextLayoutCacheTest, UnchangedLabelIsCopiedNotLaidOutAgain) {
  ASSERT_TRUE(DrawnAlike(this));
  ASSERT_TRUE(DrawnAlike(this));
  EXPECT_EQ(cache.layoutsMade(), 1);
}

// Each input the layout reads, changed on its own after a first frame, gives the new
// quads (a key that missed one would show the old label).
TEST_F(TextLayoutCacheTest, EveryChangedInputLaysTheLabelOutAgain) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"string", [this] { text = "Level 13"; }},
      {"same length, other glyphs", [this] { text = "Level 21"; }},
      {"rectangle moved", [this] { draw.screen.x += 1; }},
      {"rectangle narrowed", [this] { draw.screen.width = 90; }},
      {"size", [this] { draw.size_px = 41; }},
      {"colour", [this] { draw.color = Color{1, 0.5f, 0, 1}; }},
      {"alignment", [this] { draw.alignment = ETextAlignment::Left; }},
      {"face", [this] { draw.bold = true; }},
      {"outline width", [this] { draw.outlineWidth = 0.1f; }},
      {"outline colour", [this] { draw.outlineColor = Color{0, 0, 1, 1}; }},
      {"font page's texture", [this] { texture = 8; }},
      {"font region", [this] { region.u0 = 0.3f; }},
  };
  ASSERT_TRUE(DrawnAlike(this));
  cache.DropUnused();  // the end of a frame
  int layouts = 1;
  for (const auto& [what, change] : changes) {
    change();
    ASSERT_TRUE(DrawnAlike(this)) << what;
    cache.DropUnused();
    EXPECT_EQ(cache.layoutsMade(), ++layouts) << what;
    ASSERT_TRUE(DrawnAlike(this)) << what << ", drawn again";
    cache.DropUnused();
    EXPECT_EQ(cache.layoutsMade(), layouts) << what << ", drawn again";
  }
}

// Kept quads are copied into the frame only when it is read: a label drawn a second time
// in one frame, with another text, must leave the quads of its first draw as they were.
TEST_F(TextLayoutCacheTest, LabelDrawnTwiceInAFrameKeepsBothDraws) {
  cached.Begin();
  direct.Begin();
  cache.Draw(cached, this, texture, region, font, text, draw);
  DrawText(direct, texture, region, font, text, draw);
  const std::string second = "Coins 40";
  cache.Draw(cached, this, texture, region, font, second, draw);
  DrawText(direct, texture, region, font, second, draw);
  const auto a = cached.vertices();
  const auto b = direct.vertices();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)), 0);
  cache.DropUnused();
  EXPECT_TRUE(DrawnAlike(this)) << "the next frame draws the label's first text from its kept layout";
  EXPECT_EQ(cache.layoutsMade(), 2);
}

// Two labels keep their own layouts; a label not drawn in a frame is forgotten, and laid
// out again when it shows up.
TEST_F(TextLayoutCacheTest, LabelsKeepTheirOwnLayoutsUntilNotDrawn) {
  int first = 0, second = 0;
  ASSERT_TRUE(DrawnAlike(&first));
  text = "Coins 40";
  ASSERT_TRUE(DrawnAlike(&second));
  cache.DropUnused();
  text = "Level 12";
  ASSERT_TRUE(DrawnAlike(&first));
  EXPECT_EQ(cache.layoutsMade(), 2);
  cache.DropUnused();  // `second` was not drawn in this frame
  text = "Coins 40";
  ASSERT_TRUE(DrawnAlike(&second));
  EXPECT_EQ(cache.layoutsMade(), 3);
}

TEST_F(TextLayoutCacheTest, EmptyTextDrawsNothing) {
  text.clear();
  cached.Begin();
  cache.Draw(cached, this, texture, region, font, text, draw);
  EXPECT_TRUE(cached.vertices().empty());
}

}  // namespace
