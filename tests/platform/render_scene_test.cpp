// What the renderer draws for the engine's components: the liquid's bands, fill and
// tilt, the hidden-layer cover, drawing order, sprite masks, the stream, UI images and
// texts, batching, and the screenshot file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/Text.h"
#include "platform/render/RenderEntry.h"
#include "render_fixture.h"

namespace {

// A liquid on the 0.3 x 1 cavity: bands red, green, blue, yellow from the bottom.
SpriteRenderer* AddLiquid(RenderTest& test, float fill, float scaleRotate, float tilt_deg, const char* shader = "Liquid") {
  SpriteRenderer* liquid = test.AddSpriteFor("test/tall", {0, 0, 0});
  liquid->material.shader = shader;
  liquid->material.SetFloat("_FillAmount", fill);
  liquid->material.SetFloat("_ScaleRotate", scaleRotate);
  liquid->material.SetColor("_C1", RenderTest::kRed);
  liquid->material.SetColor("_C2", RenderTest::kGreen);
  liquid->material.SetColor("_C3", RenderTest::kBlue);
  liquid->material.SetColor("_C4", RenderTest::kYellow);
  liquid->transform().SetLocalRotationZ(tilt_deg);
  return liquid;
}

struct BandCase {
  const char* name;
  float fill, scaleRotate, tilt_deg;
  float sampleY;  // world height on the sprite's axis
  Color expected;
};

class RenderLiquidTest : public RenderTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RenderLiquidTest, PointShowsTheBandOfItsLevel) {
  const BandCase& c = GetParam();
  AddLiquid(*this, c.fill, c.scaleRotate, c.tilt_deg);
  Capture();
  EXPECT_TRUE(Near(At({0, c.sampleY, 0}), c.expected)) << c.name;
}

// Levels are world heights from the sprite's centre times the shape factor; band k spans
// -0.5 + 0.21 k .. -0.5 + 0.21 (k + 1), up to the fill.
INSTANTIATE_TEST_SUITE_P(
    Bands, RenderLiquidTest,
    ::testing::Values(BandCase{"bottom layer", 0.34f, 1, 0, -0.4f, RenderTest::kRed},
                      BandCase{"second layer", 0.34f, 1, 0, -0.18f, RenderTest::kGreen},
                      BandCase{"third layer", 0.34f, 1, 0, 0.03f, RenderTest::kBlue},
                      BandCase{"top layer", 0.34f, 1, 0, 0.24f, RenderTest::kYellow},
                      BandCase{"above the fill", 0.34f, 1, 0, 0.42f, RenderTest::kBackground},
                      BandCase{"above a lower fill", -0.08f, 1, 0, 0.03f, RenderTest::kBackground},
                      BandCase{"tilted: level stays world height", 0.34f, 1, -30, -0.18f, RenderTest::kGreen},
                      BandCase{"shape factor stretches levels", 0.34f, 2, -60, -0.07f, RenderTest::kGreen},
                      BandCase{"shape factor lowers the surface", 0.34f, 2, -60, 0.2f, RenderTest::kBackground}),
    [](const auto& testInfo) {
      std::string name = testInfo.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(RenderTest, TiltedBandsAreLevelWithTheWorld) {
  AddLiquid(*this, 0.34f, 1, -35);
  Capture();
  // Along one world height across the tilted cavity, every point is the same band. The
  // axis crosses that height at x = y tan 35 (the top leans right).
  const float axis = -0.18f * std::tan(35.0f * 3.14159265f / 180.0f);
  for (float dx : {-0.1f, 0.0f, 0.1f}) {
    EXPECT_TRUE(Near(At({axis + dx, -0.18f, 0}), kGreen)) << "dx " << dx;
  }
}

TEST_F(RenderTest, EmptyLiquidDrawsNothingAtAnyTilt) {
  for (float tilt : {0.0f, -40.0f, -80.0f}) {
    AddLiquid(*this, -0.5f, 0.6f, tilt);
  }
  Capture();
  for (float y = -0.45f; y < 0.45f; y += 0.1f) {
    EXPECT_TRUE(Near(At({0, y, 0}), kBackground)) << "y " << y;
  }
}

TEST_F(RenderTest, CoverHidesTheLowerLayers) {
  AddLiquid(*this, 0.34f, 1, 0);
  SpriteRenderer* cover = AddLiquid(*this, -0.08f, 1, 0, "LiquidMask");
  cover->sorting.order = 1;
  Capture();
  const Color low = At({0, -0.4f, 0}), high = At({0, 0.03f, 0});
  EXPECT_FALSE(Near(low, kRed, 0.2f)) << "the bottom layer shows through the cover";
  EXPECT_NEAR(low.r, low.b, 0.25f) << "the cover is a grey, not a liquid colour";
  EXPECT_TRUE(Near(high, kBlue));
}

struct OrderCase {
  const char* name;
  int groupA, orderA;  // groupA < 0: no sorting group
  int groupB, orderB;
  const char* layerA;
  bool aOnTop;
};

class RenderOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RenderOrderTest, OverlappingSpritesDrawInSortingOrder) {
  const OrderCase& c = GetParam();
  auto place = [&](int group, int order, const char* layer, Color color) {
    Transform* parent = nullptr;
    if (group >= 0) {
      GameObject* holder = GameObject::Create("Group");
      holder->AddComponent<SortingGroup>()->sorting.order = group;
      parent = &holder->transform();
    }
    SpriteRenderer* s = AddSpriteFor("test/square", {0, 0, 0}, color, parent);
    s->sorting.order = order;
    s->sorting.layerName = layer;
  };
  place(c.groupA, c.orderA, c.layerA, kRed);  // A first in the tree
  place(c.groupB, c.orderB, "Default", kBlue);
  Capture();
  EXPECT_TRUE(Near(At({0, 0, 0}), c.aOnTop ? kRed : kBlue)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RenderOrderTest,
    ::testing::Values(OrderCase{"higher order on top", -1, 2, -1, 1, "Default", true},
                      OrderCase{"equal orders: later in the tree on top", -1, 0, -1, 0, "Default", false},
                      OrderCase{"groups sort as a whole", 0, 99, 1, 0, "Default", false},
                      OrderCase{"a higher group wins over its own low orders", 5, -10, 1, 50, "Default", true},
                      OrderCase{"layers before orders", -1, 100, -1, 0, "Background", false}),
    [](const auto& testInfo) {
      std::string name = testInfo.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(RenderTest, MaskedSpritesShowOnlyOnTheirSideOfTheMask) {
  // Left group: a disc mask, a red square drawn inside it. Right group: outside it.
  for (auto [x, interaction] : {std::pair{-0.28f, ESpriteMaskInteraction::VisibleInsideMask},
                                std::pair{0.28f, ESpriteMaskInteraction::VisibleOutsideMask}}) {
    GameObject* group = GameObject::Create("Group");
    group->AddComponent<SortingGroup>();
    GameObject* maskObject = GameObject::Create("Mask", &group->transform());
    maskObject->transform().SetPosition({x, 0, 0});
    maskObject->transform().SetLocalScale({0.4f, 0.4f, 1});
    maskObject->AddComponent<SpriteMask>()->sprite = "test/circle";
    SpriteRenderer* square = AddSpriteFor("test/square", {x, 0, 0}, kRed, &group->transform());
    square->transform().SetLocalScale({0.36f, 0.36f, 1});
    square->maskInteraction = interaction;
  }
  Capture();
  EXPECT_TRUE(Near(At({-0.28f, 0, 0}), kRed)) << "inside the mask";
  EXPECT_TRUE(Near(At({-0.28f + 0.16f, 0.16f, 0}), kBackground)) << "corner outside the disc";
  EXPECT_TRUE(Near(At({0.28f, 0, 0}), kBackground)) << "outside-mask sprite inside the disc";
  EXPECT_TRUE(Near(At({0.28f + 0.16f, 0.16f, 0}), kRed)) << "outside-mask sprite outside the disc";
}

TEST_F(RenderTest, SpriteAskingForAMaskWithNoneInItsGroupIsHidden) {
  AddSpriteFor("test/square", {0, 0, 0}, kRed)->maskInteraction = ESpriteMaskInteraction::VisibleInsideMask;
  Capture();
  EXPECT_TRUE(Near(At({0, 0, 0}), kBackground));
}

TEST_F(RenderTest, StreamIsDrawnBetweenItsPoints) {
  auto* line = GameObject::Create("Stream")->AddComponent<LineRenderer>();
  line->SetPosition(0, {0.2f, 0.8f, 0});
  line->SetPosition(1, {0.2f, -0.6f, 0});
  line->startWidth = line->endWidth = 0.1f;
  line->startColor = line->endColor = kGreen;
  Capture();
  EXPECT_TRUE(Near(At({0.2f, 0.1f, 0}), kGreen, 0.2f));
  EXPECT_TRUE(Near(At({0.2f, -0.8f, 0}), kBackground)) << "past its end";
  EXPECT_TRUE(Near(At({0.4f, 0.1f, 0}), kBackground)) << "beside it";
}

// A full-screen canvas with one child image or text of the given size at the centre.
template <class T>
T* AddUi(Vector2 size) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* child = GameObject::Create("Child", &canvas->transform());
  T* graphic = child->AddComponent<T>();
  child->transform().rectTransform()->sizeDelta = size;
  return graphic;
}

TEST_F(RenderTest, FilledImageCoversOnlyItsFill) {
  Image* bar = AddUi<Image>({200, 40});
  bar->type = EImageType::Filled;
  bar->color = kYellow;
  bar->SetFillAmount(0.25f);
  Capture();
  const int cx = picture.width / 2, cy = picture.height / 2;
  EXPECT_TRUE(Near(AtPixel(cx - 90, cy), kYellow)) << "the filled start";
  EXPECT_TRUE(Near(AtPixel(cx - 30, cy), kBackground)) << "past a quarter";
  EXPECT_TRUE(Near(AtPixel(cx + 90, cy), kBackground));
}

TEST_F(RenderTest, RadialFillSweepsFromTheTop) {
  Image* timer = AddUi<Image>({200, 200});
  timer->type = EImageType::Filled;
  timer->fillMethod = EFillMethod::Radial360;
  timer->color = kBlue;
  timer->SetFillAmount(0.25f);  // clockwise from the top: the upper right quarter
  Capture();
  const int cx = picture.width / 2, cy = picture.height / 2;
  EXPECT_TRUE(Near(AtPixel(cx + 50, cy + 50), kBlue));
  EXPECT_TRUE(Near(AtPixel(cx - 50, cy + 50), kBackground));
  EXPECT_TRUE(Near(AtPixel(cx + 50, cy - 50), kBackground));
}

TEST_F(RenderTest, TextDrawsInsideItsRectangleOnly) {
  Text* label = AddUi<Text>({400, 100});
  label->text = "Level 12";
  label->fontSize = 60;
  label->color = Color::white();
  Capture();
  int inside = 0, outside = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.ColorAt(x, y).g < 0.6f) continue;
      const bool within = std::abs(x - picture.width / 2) <= 200 && std::abs(y - picture.height / 2) <= 50;
      (within ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 500) << "no glyphs drawn (is DejaVu Sans installed?)";
  EXPECT_EQ(outside, 0);
}

// Both faces live side by side on the glyph page: each text reads its own face, white.
TEST_F(RenderTest, BoldAndRegularTextsDrawTheirOwnFaces) {
  Text* label = AddUi<Text>({400, 100});
  label->text = "Illinois";
  label->fontSize = 60;
  label->color = Color::white();
  const auto litPixels = [this] {
    int lit = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) lit += picture.ColorAt(x, y).g > 0.6f;
    return lit;
  };
  Capture();
  const int regular = litPixels();
  label->bold = true;
  Capture();
  const int bold = litPixels();
  ASSERT_GT(regular, 300) << "no glyphs drawn (is DejaVu Sans installed?)";
  EXPECT_GT(bold, regular * 5 / 4) << "bold strokes are wider than regular ones";
  EXPECT_LT(bold, regular * 3) << "the bold face's glyphs, not a smear of its neighbours";
}

// The glyph page holds only coverage, with its smaller mip levels: a text in a colour shows
// that colour where its strokes are solid, the background between them, and about the same
// ink (coverage summed over the pixels) in proportion to its area when drawn small: a
// level whose texels were wrong or missing would darken or lighten the small texts.
TEST_F(RenderTest, TextCoverageComesOutAtEverySize) {
  constexpr Color kInk{1.0f, 0.6f, 0.1f, 1};  // dark enough to draw without a shadow
  Text* label = AddUi<Text>({520, 300});
  label->text = "lil";
  label->color = kInk;
  const auto ink = [this] {
    const float background = AtPixel(0, 0).r;  // the clear as stored, in 8 bits
    double sum = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) sum += (picture.ColorAt(x, y).r - background) / (kInk.r - background);
    return sum;
  };
  label->fontSize = 200;
  Capture();
  const double large = ink();
  ASSERT_GT(large, 1000) << "no glyphs drawn (is DejaVu Sans installed?)";
  // The middle of the centred "i": the solid stem, then the gap beside it.
  const int cx = picture.width / 2, cy = picture.height / 2;
  int solid = 0, clear = 0;
  for (int x = cx - 60; x <= cx + 60; ++x) {
    solid += Near(AtPixel(x, cy), kInk, 0.02f) ? 1 : 0;
    clear += Near(AtPixel(x, cy), kBackground, 0.02f) ? 1 : 0;
  }
  EXPECT_GT(solid, 8) << "the stems are solid ink";
  EXPECT_GT(clear, 30) << "the glyph boxes between the stems are clear";
  for (float size : {40.0f, 20.0f}) {
    label->fontSize = size;
    Capture();
    const double expected = large * (size / 200) * (size / 200);
    EXPECT_NEAR(ink(), expected, expected * 0.15) << "at " << size << " px";
  }
}

// Plain sprites share the cheap program and one call; a liquid needs the full program,
// so a tube of liquid under glass costs two calls.
TEST_F(RenderTest, TubesDrawInOneCallPerProgramChange) {
  for (bool withLiquid : {false, true}) {
    std::vector<GameObject*> tubes;
    for (int i = 0; i < 21; ++i) {
      GameObject* tube = tubes.emplace_back(GameObject::Create("Tube"));
      tube->AddComponent<SortingGroup>()->sorting.order = i;
      tube->transform().SetPosition({-0.9f + 0.09f * i, 0, 0});
      tube->transform().SetLocalScale({0.25f, 0.25f, 1});
      SpriteRenderer* liquid = AddSpriteFor("test/tall", {}, Color::white(), &tube->transform());
      if (withLiquid) liquid->material.shader = "Liquid";
      liquid->material.SetFloat("_FillAmount", 0.34f);
      AddSpriteFor("test/square", {}, Color::white().WithAlpha(0.2f), &tube->transform())->sorting.order = 4;
    }
    Capture();
    EXPECT_EQ(LastFrameCounters().quads, 42);
    EXPECT_EQ(LastFrameCounters().drawCalls, withLiquid ? 42 : 1);
    for (GameObject* tube : tubes) Destroy(tube);
  }
}

TEST_F(RenderTest, ScreenshotWritesThePictureAsPng) {
  AddSpriteFor("test/square", {0, 0, 0}, kRed);
  Capture();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "decant_render_shot.png";
  ASSERT_TRUE(Screenshot(path.string()));
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  const unsigned char* centre = pixels + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;  // PNG rows go top down
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[1], 15);
  const unsigned char* corner = pixels;
  EXPECT_NEAR(corner[0], 26, 3);  // the camera's background
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

TEST_F(RenderTest, ScreenshotToAnUnwritablePathFails) {
  Capture();
  EXPECT_FALSE(Screenshot("/nonexistent-dir/shot.png"));
}

}  // namespace

namespace {

// A label over a plain rectangle of `ground`, both `size` at the screen's centre.
Text* AddLabelOver(Color ground, Vector2 size) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* plate = GameObject::Create("Plate", &canvas->transform());
  plate->AddComponent<Image>()->color = ground;
  plate->transform().rectTransform()->sizeDelta = size;
  GameObject* child = GameObject::Create("Label", &canvas->transform());
  Text* label = child->AddComponent<Text>();
  child->transform().rectTransform()->sizeDelta = size;
  label->fontSize = 60;
  label->color = Color::white();
  return label;
}

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

// A white caption over a white bar fill reads only with its outline.
TEST_F(RenderTest, OutlinedWhiteTextReadsOnWhite) {
  Text* label = AddLabelOver(Color::white(), {400, 100});
  label->text = "100%";
  const auto darkPixels = [this] {
    int dark = 0;
    for (int y = picture.height / 2 - 50; y < picture.height / 2 + 50; ++y)
      for (int x = picture.width / 2 - 200; x < picture.width / 2 + 200; ++x)
        dark += Luminance(picture.ColorAt(x, y)) < 0.35f;
    return dark;
  };
  Capture();
  EXPECT_EQ(darkPixels(), 0) << "white on white with only the soft shadow";
  label->outlineWidth = 0.13f;
  Capture();
  EXPECT_GT(darkPixels(), 300) << "the rim around the glyphs";
}

// A number too long for its box is drawn whole, smaller, about the box's centre.
TEST_F(RenderTest, TooLongTextShrinksIntoItsBoxAboutItsCentre) {
  Text* label = AddLabelOver(kBackground, {200, 100});
  label->text = "1234567890123";
  Capture();
  int left = picture.width, right = -1, lit = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.ColorAt(x, y).g < 0.6f) continue;
      ++lit;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  ASSERT_GT(lit, 200) << "no glyphs drawn (is DejaVu Sans installed?)";
  EXPECT_GE(left, picture.width / 2 - 100);
  EXPECT_LE(right, picture.width / 2 + 100);
  EXPECT_GT(right - left, 170) << "shrunk to the box's width, not cut or shrunk further";
  EXPECT_NEAR((left + right) / 2.0, picture.width / 2.0, 4);
}
