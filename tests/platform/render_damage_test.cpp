// What changed between two recorded frames: nothing for an identical frame, the old and
// new places of a quad that moved, the place of a quad that came or went, and the quads
// whose drawing order changed; the whole frame when asked. Then, with GL, that a frame
// drawn in part looks exactly like the same frame drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/RenderEntry.h"
#include "platform/window/Display.h"
#include "render_fixture.h"

namespace {

constexpr int kWidth = 100, kHeight = 100;

// A quad over pixels x0..x1, y0..y1 (the projection maps 0..100 onto the framebuffer).
struct QuadSpec {
  float x0, y0, x1, y1;
  unsigned texture = 1;
};

void Record(Batcher& batcher, const std::vector<QuadSpec>& quads) {
  batcher.Begin();
  batcher.SetProjection({2.0f / kWidth, 2.0f / kHeight, -1, -1});
  for (const QuadSpec& q : quads) {
    Vertex* v = batcher.AddQuad(q.texture);
    const float xs[4] = {q.x0, q.x1, q.x0, q.x1}, ys[4] = {q.y0, q.y0, q.y1, q.y1};
    for (int i = 0; i < 4; ++i) {
      v[i].x = xs[i];
      v[i].y = ys[i];
    }
  }
}

struct DamageCase {
  const char* name;
  std::vector<QuadSpec> before, after;
  PixelRect expected;  // with the 2-pixel margin around each quad
};

class FrameDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FrameDamageTest, RedrawsWhatChanged) {
  const DamageCase& c = GetParam();
  Batcher batcher;
  FrameDamage damage;
  Record(batcher, c.before);
  EXPECT_EQ(damage.Update(batcher, kWidth, kHeight, true), (PixelRect{0, 0, kWidth, kHeight})) << "first frame";
  Record(batcher, c.after);
  EXPECT_EQ(damage.Update(batcher, kWidth, kHeight, false), c.expected) << c.name;
}

const QuadSpec kA{10, 10, 20, 20}, kB{15, 15, 30, 30}, kC{60, 60, 70, 70};

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDamageTest,
    ::testing::Values(DamageCase{"identical", {kA, kB, kC}, {kA, kB, kC}, {}},
                      DamageCase{"moved", {kA, kC}, {{40, 10, 50, 20}, kC}, {8, 8, 52, 22}},
                      DamageCase{"added in the middle", {kA, kC}, {kA, kB, kC}, {13, 13, 32, 32}},
                      DamageCase{"removed", {kA, kB, kC}, {kA, kC}, {13, 13, 32, 32}},
                      DamageCase{"other texture", {kA, kC}, {{10, 10, 20, 20, 2}, kC}, {8, 8, 22, 22}},
                      DamageCase{"order swapped", {kA, kB, kC}, {kB, kA, kC}, {8, 8, 22, 22}},
                      DamageCase{"clipped to the frame", {kC}, {{90, 90, 130, 130}}, {58, 58, 100, 100}}),
    [](const auto& testInfo) {
      std::string name = testInfo.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(FrameDamageTest, RedrawAllCoversTheFrameEvenWhenNothingChanged) {
  Batcher batcher;
  FrameDamage damage;
  Record(batcher, {kA});
  damage.Update(batcher, kWidth, kHeight, false);
  EXPECT_EQ(damage.Update(batcher, kWidth, kHeight, true), (PixelRect{0, 0, kWidth, kHeight}));
  EXPECT_TRUE(damage.Update(batcher, kWidth, kHeight, false).empty());
}

// A frame with quads kept under a stamp: the same stamp in the same place is the same
// quads (not compared again); a new stamp, a run moved, or any other quad changed is found.
struct KeptCase {
  const char* name;
  QuadSpec first, kept, last;  // a quad, a kept run of one quad, a quad
  std::uint64_t stamp;         // the kept run's stamp in the second frame (the first's is 1)
  bool insertBefore;           // a quad inserted before the kept run in the second frame
  PixelRect expected;          // the moved run's place too: its order among the others changed
};

void RecordWithKept(Batcher& batcher, const KeptCase& c, const QuadSpec& kept, std::uint64_t stamp, bool insert,
                    std::vector<Vertex>& keptQuads) {
  Record(batcher, {c.first});
  if (insert) {
    Batcher extra;
    Record(extra, {kC});
    batcher.AddQuads(1, extra.vertices());
  }
  Batcher laidOut;  // the kept quads live outside the frame, as a label's layout does
  Record(laidOut, {kept});
  keptQuads.assign(laidOut.vertices().begin(), laidOut.vertices().end());
  batcher.AddKeptQuads(1, keptQuads, stamp);
  Batcher after;
  Record(after, {c.last});
  batcher.AddQuads(1, after.vertices());
}

class FrameDamageKeptTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(FrameDamageKeptTest, KeptRunsAreComparedByStampAndPlace) {
  const KeptCase& c = GetParam();
  Batcher batcher;
  FrameDamage damage;
  std::vector<Vertex> firstKept, secondKept;
  RecordWithKept(batcher, {c.name, kA, kB, kC, 1, false, {}}, kB, 1, false, firstKept);
  damage.Update(batcher, kWidth, kHeight, true);
  RecordWithKept(batcher, c, c.kept, c.stamp, c.insertBefore, secondKept);
  EXPECT_EQ(damage.Update(batcher, kWidth, kHeight, false), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDamageKeptTest,
    ::testing::Values(KeptCase{"the same", kA, kB, kC, 1, false, {}},
                      KeptCase{"relaid out the same", kA, kB, kC, 2, false, {}},
                      KeptCase{"relaid out elsewhere", kA, {40, 10, 50, 20}, kC, 2, false, {13, 8, 52, 32}},
                      KeptCase{"quad before it changed", {10, 10, 20, 25}, kB, kC, 1, false, {8, 8, 22, 27}},
                      KeptCase{"quad after it changed", kA, kB, {60, 60, 75, 70}, 1, false, {58, 58, 77, 72}},
                      KeptCase{"moved along the frame", kA, kB, kC, 1, true, {13, 13, 72, 72}}),
    [](const auto& testInfo) {
      std::string name = testInfo.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// A change to the scene, and whether the frame after it may be drawn in part.
struct SceneChange {
  const char* name;
  std::function<void(SpriteRenderer& low, SpriteRenderer& high)> change;
};

class RenderDamageTest : public RenderTest, public ::testing::WithParamInterface<SceneChange> {};

// Three sprites, the change, then the frame drawn in part against the same frame drawn
// whole. Over an opaque backdrop that covers the view, the backdrop comes from its own
// texture.
void ExpectPartRedrawLikeAWholeOne(RenderTest& test, const SceneChange& change, bool backdrop) {
  if (backdrop) {
    SpriteRenderer* back = test.AddSpriteFor("test/square", {0, 0, 0}, Color{0.3f, 0.5f, 0.4f, 1});
    back->sorting.order = -5;
    back->transform().SetLocalScale({3, 3, 1});
  }
  SpriteRenderer* low = test.AddSpriteFor("test/square", {-0.3f, 0, 0}, RenderTest::kRed);
  SpriteRenderer* high = test.AddSpriteFor("test/circle", {0.1f, 0.1f, 0}, RenderTest::kBlue);
  high->sorting.order = 1;
  test.AddSpriteFor("test/square", {0.6f, -0.6f, 0}, RenderTest::kGreen)->transform().SetLocalScale({0.3f, 0.3f, 1});
  test.Capture();
  test.Capture();
  EXPECT_EQ(LastFrameCounters().redrawnPixels, 0) << "a still frame draws nothing";
  change.change(*low, *high);
  test.Capture();
  const int redrawn = LastFrameCounters().redrawnPixels;
  EXPECT_GT(redrawn, 0);
  EXPECT_LT(redrawn, 540 * 960 / 2) << "only around what changed";
  const Bitmap part = test.picture;
  Display::Active()->Invalidate();  // the same frame drawn whole
  test.Capture();
  EXPECT_EQ(LastFrameCounters().redrawnPixels, 540 * 960);
  EXPECT_TRUE(part.rgba == test.picture.rgba) << change.name;
}

// Labels go into the frame as kept layouts: a change to one on an otherwise still screen
// (its own or one up its tree) is drawn, and the part redraw equals the frame drawn whole.
struct LabelChange {
  const char* name;
  std::function<void(Text& label, Text& other)> change;
};

class RenderLabelDamageTest : public RenderTest, public ::testing::WithParamInterface<LabelChange> {};

TEST_P(RenderLabelDamageTest, ChangedLabelIsDrawnOnAStillScreen) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const auto addLabel = [&](const char* text, Vector2 at) {
    GameObject* row = GameObject::Create("Row", &canvas->transform());
    row->AddComponent<RectTransform>()->anchoredPosition = at;
    Text* label = GameObject::Create("Label", &row->transform())->AddComponent<Text>();
    label->rectTransform()->sizeDelta = {400, 100};
    label->text = text;
    label->fontSize = 50;
    return label;
  };
  Text* label = addLabel("Level 12", {0, 150});
  Text* other = addLabel("Coins 40", {0, -150});
  Capture();
  Capture();
  EXPECT_EQ(LastFrameCounters().redrawnPixels, 0) << "a still frame draws nothing";
  const Bitmap before = picture;
  GetParam().change(*label, *other);
  Capture();
  EXPECT_GT(LastFrameCounters().redrawnPixels, 0) << GetParam().name;
  EXPECT_LT(LastFrameCounters().redrawnPixels, 540 * 960 / 2) << "only around what changed";
  EXPECT_FALSE(before.rgba == picture.rgba) << GetParam().name;
  const Bitmap part = picture;
  Display::Active()->Invalidate();
  Capture();
  EXPECT_TRUE(part.rgba == picture.rgba) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RenderLabelDamageTest,
    ::testing::Values(LabelChange{"string", [](Text& l, Text&) { l.text = "Level 13"; }},
                      LabelChange{"colour", [](Text& l, Text&) { l.color = Color{1, 0.5f, 0, 1}; }},
                      LabelChange{"size", [](Text& l, Text&) { l.fontSize = 40; }},
                      LabelChange{"row moved",
                                  [](Text& l, Text&) { l.transform().parent()->rectTransform()->anchoredPosition.x = 30; }},
                      LabelChange{"strings swapped", [](Text& l, Text& o) { std::swap(l.text, o.text); }},
                      LabelChange{"hidden", [](Text& l, Text&) { l.gameObject().SetActive(false); }}),
    [](const auto& testInfo) {
      std::string name = testInfo.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_P(RenderDamageTest, PartRedrawLooksLikeAWholeOne) { ExpectPartRedrawLikeAWholeOne(*this, GetParam(), false); }

TEST_P(RenderDamageTest, PartRedrawOverABackdropLooksLikeAWholeOne) {
  ExpectPartRedrawLikeAWholeOne(*this, GetParam(), true);
}

// Calls whose quads lie wholly away from what changed are left out of a part redraw,
// and the picture is still the frame drawn whole.
TEST_F(RenderTest, PartRedrawLeavesOutCallsAwayFromTheChange) {
  for (int i = 0; i < 3; ++i) {  // a plain, a liquid and a plain sprite on the left: three calls
    SpriteRenderer* column = AddSpriteFor("test/tall", {-0.4f, -0.6f + 0.6f * i, 0}, kGreen);
    column->sorting.order = i;
    if (i == 1) {
      column->material.shader = "Liquid";
      column->material.SetFloat("_FillAmount", 0.3f);
    }
  }
  SpriteRenderer* mover = AddSpriteFor("test/circle", {0.35f, 0.6f, 0}, kRed);
  mover->transform().SetLocalScale({0.2f, 0.2f, 1});
  mover->sorting.order = 10;
  Capture();
  const int whole = LastFrameCounters().drawCalls;
  ASSERT_EQ(whole, 3);
  mover->transform().SetPosition({0.35f, 0.4f, 0});
  Capture();
  EXPECT_EQ(LastFrameCounters().drawCalls, 1) << "only the call that holds the mover";
  const Bitmap part = picture;
  Display::Active()->Invalidate();
  Capture();
  EXPECT_EQ(LastFrameCounters().drawCalls, whole);
  EXPECT_TRUE(part.rgba == picture.rgba);
}

// The frame kept in the offscreen window's own framebuffer, as a window that shows part
// of its back buffer keeps it: drawn in part it looks like the frame drawn whole, and
// like the same frame kept in a texture.
void ExpectTheSameInTheWindowsFramebuffer(RenderTest& test, const SceneChange& change, bool backdrop) {
  test.Capture();  // opens the display
  Display::Active()->KeepFrameInWindow(true);
  ExpectPartRedrawLikeAWholeOne(test, change, backdrop);
  const Bitmap inWindow = test.picture;
  Display::Active()->KeepFrameInWindow(false);
  test.Capture();
  EXPECT_EQ(LastFrameCounters().redrawnPixels, 540 * 960) << "the texture is drawn whole after the switch";
  EXPECT_TRUE(inWindow.rgba == test.picture.rgba) << change.name;
}

TEST_P(RenderDamageTest, PartRedrawInTheWindowsFramebufferLooksLikeAWholeOne) {
  ExpectTheSameInTheWindowsFramebuffer(*this, GetParam(), false);
}

TEST_P(RenderDamageTest, PartRedrawOverABackdropInTheWindowsFramebufferLooksLikeAWholeOne) {
  ExpectTheSameInTheWindowsFramebuffer(*this, GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RenderDamageTest,
    ::testing::Values(
        SceneChange{"moved", [](SpriteRenderer& low, SpriteRenderer&) { low.transform().SetPosition({-0.5f, 0.2f, 0}); }},
        SceneChange{"recoloured", [](SpriteRenderer&, SpriteRenderer& high) { high.color = RenderTest::kYellow; }},
        SceneChange{"order swapped", [](SpriteRenderer& low, SpriteRenderer&) { low.sorting.order = 2; }},
        SceneChange{"hidden", [](SpriteRenderer&, SpriteRenderer& high) { high.gameObject().SetActive(false); }}),
    [](const auto& testInfo) {
      std::string name = testInfo.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
