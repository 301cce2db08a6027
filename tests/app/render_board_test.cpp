// The board as the player sees it, drawn offscreen in the middle of a pour: the picture
// has content, a resting tube shows its layers in their colours bottom first, the target
// shows its liquid up to its rising fill and no higher, and the stream carries the
// poured colour.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "board_scene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/render/RenderEntry.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"
#include "state/GameSettingScriptable.h"

namespace {

constexpr int kSource = 0, kResting = 1, kTarget = 2;

class RenderBoardTest : public ::testing::Test {
 protected:
  // Source [0,1,2,2] pours its two layers of colour 2 into target [2]; tube 1 rests.
  void SetUp() override {
    scene.Start({{0, 1, 2, 2}, {4, 5, 6, 3}, {2}, {}});
    scene.Pour(kSource, kTarget);
    // On to a frame where the liquid flows: the stream is out and the target has risen
    // past one layer but not yet to three.
    const float one = Settings().FillTubes[1], three = Settings().FillTubes[3];
    for (int frame = 0; frame < 300; ++frame) {
      const float fill = scene.Tube(kTarget).FillAmount();
      if (StreamShown() && fill > one + 0.05f && fill < three - 0.05f) break;
      scene.Frames(1);
    }
    ASSERT_TRUE(StreamShown()) << "no frame with the stream out";
    ASSERT_TRUE(CaptureFrame(picture));
  }

  static const GameSettingScriptable& Settings() { return GameSettingScriptable::Instance(); }
  bool StreamShown() const { return scene.Tube(kSource).parts._lineLiquidLR->gameObject().activeInHierarchy(); }

  // Screen point of a height (in the liquid's own units) on an upright tube's axis.
  Vector2 OnAxis(int tube, float level) const {
    return scene.ToScreen(scene.Tube(tube).transform().position() + Vector3(0, level, 0));
  }
  // The same, a third of the way from the axis to the glass (the cavity is 0.30 wide):
  // clear of the stream and the splash, which land on the axis.
  Vector2 BesideAxis(int tube, float level) const {
    const Transform& t = scene.Tube(tube).transform();
    return scene.ToScreen(t.position() + Vector3(0.05f * t.lossyScale().x, level, 0));
  }
  float BandCentre(int k) const { return (Settings().FillTubes[k] + Settings().FillTubes[k + 1]) / 2; }

  BoardScene scene{DECANT_ASSETS_DIR};
  Bitmap picture;
};

TEST_F(RenderBoardTest, PictureIsNotBlank) {
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < picture.height; y += 7) {
    for (int x = 0; x < picture.width; x += 7) {
      const std::uint8_t* p = picture.Pixel(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  }
  EXPECT_GT(colours.size(), 100u) << "a flat or nearly flat picture";
}

TEST_F(RenderBoardTest, RestingTubeShowsItsLayersBottomFirst) {
  const std::vector<Color>& palette = Settings().ColorBottles;
  const std::vector<int32_t> expected = {4, 5, 6, 3};
  for (int k = 0; k < 4; ++k) {
    float residual = 0;
    EXPECT_EQ(NearestLiquid(PixelAt(picture, OnAxis(kResting, BandCentre(k))), palette, &residual), expected[k])
        << "layer " << k;
    EXPECT_LT(residual, 0.12f) << "layer " << k << " is not a liquid colour";
  }
  // Above a full tube's liquid the glass shows the background, not the top colour.
  float residual = 0;
  const int above = NearestLiquid(PixelAt(picture, OnAxis(kResting, Settings().FillTubes[4] + 0.08f)), palette, &residual);
  EXPECT_FALSE(above == 3 && residual < 0.12f);
}

TEST_F(RenderBoardTest, TargetShowsLiquidUpToItsRisingFill) {
  const std::vector<Color>& palette = Settings().ColorBottles;
  const float fill = scene.Tube(kTarget).FillAmount();
  float residual = 0;
  EXPECT_EQ(NearestLiquid(PixelAt(picture, OnAxis(kTarget, BandCentre(0))), palette, &residual), 2);
  EXPECT_LT(residual, 0.12f);
  // Just under the surface it is the poured colour; over it, past the crest of the
  // surface wave, there is no liquid.
  EXPECT_EQ(NearestLiquid(PixelAt(picture, BesideAxis(kTarget, fill - 0.03f)), palette, &residual), 2);
  EXPECT_LT(residual, 0.12f);
  const Color over = PixelAt(picture, BesideAxis(kTarget, fill + 0.12f));
  const int overIndex = NearestLiquid(over, palette, &residual);
  EXPECT_FALSE(overIndex == 2 && residual < 0.12f) << "liquid drawn above the fill level";
}

TEST_F(RenderBoardTest, StreamCarriesThePouredColour) {
  const LineRenderer& stream = *scene.Tube(kSource).parts._lineLiquidLR;
  const Vector3 middle = (stream.GetPosition(0) + stream.GetPosition(1)) * 0.5f;
  float residual = 0;
  EXPECT_EQ(NearestLiquid(PixelAt(picture, scene.ToScreen(middle)), Settings().ColorBottles, &residual), 2);
  EXPECT_LT(residual, 0.15f);
}

TEST_F(RenderBoardTest, SourceIsTiltedOverTheTargetsLip) {
  const TubeController& source = scene.Tube(kSource);
  EXPECT_GT(std::fabs(source.parts._rotateContentTF->rotationZ()), 30.0f);
  const Vector3 lip = (source.DirectionRotate() == EDirection::Right ? source.parts._rightPoint
                                                                     : source.parts._leftPoint)->position();
  const Vector3 target = scene.Tube(kTarget).transform().position();
  EXPECT_NEAR(lip.x, target.x, 0.2f);
  EXPECT_GT(lip.y, target.y + 0.5f);
}

}  // namespace
