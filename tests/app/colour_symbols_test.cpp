// The colour symbols on the board as the player sees it: off until the switch is turned
// on, then every layer and a pour's stream show their colour's mark from the next frame,
// and the switch comes back from the store as it was left.
#include <gtest/gtest.h>

#include "board_scene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/render/ColorSymbols.h"
#include "platform/render/RenderEntry.h"
#include "puzzle/TubeController.h"
#include "state/ColorSymbolSwitch.h"
#include "state/GameSettingScriptable.h"

namespace {

class ColourSymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetColorSymbolPalette(Palette());
    ColorSymbolSwitch::Refresh();  // nothing stored yet
  }
  void TearDown() override { ColorSymbolSwitch::Set(false); }

  static const std::vector<Color>& Palette() { return GameSettingScriptable::Instance().ColorBottles; }

  // The pixel at the middle of each layer of the full tube, in a fresh frame.
  std::vector<Color> LayerMiddles() {
    scene.Frames(1);
    Bitmap picture;
    EXPECT_TRUE(CaptureFrame(picture));
    const auto& fills = GameSettingScriptable::Instance().FillTubes;
    std::vector<Color> middles;
    for (int k = 0; k < 4; ++k) {
      const Vector3 at = scene.Tube(0).transform().position() + Vector3(0, (fills[k] + fills[k + 1]) / 2, 0);
      middles.push_back(PixelAt(picture, scene.ToScreen(at)));
    }
    return middles;
  }

  BoardScene scene{DECANT_ASSETS_DIR};
};

// The marks are white with a dark edge; the middles of these four marks are solid.
bool IsMark(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

TEST_F(ColourSymbolsTest, OffByDefaultThenEveryLayerShowsItsMarkAtOnce) {
  EXPECT_FALSE(ColorSymbolSwitch::IsOn());
  scene.Start({{0, 1, 3, 4}, {}});
  const int colours[] = {0, 1, 3, 4};
  std::vector<Color> middles = LayerMiddles();
  for (int k = 0; k < 4; ++k) {
    float residual = 0;
    EXPECT_EQ(NearestLiquid(middles[k], Palette(), &residual), colours[k]) << "layer " << k;
    EXPECT_FALSE(IsMark(middles[k])) << "layer " << k << " shows a mark while the switch is off";
  }
  ColorSymbolSwitch::Set(true);
  middles = LayerMiddles();
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(IsMark(middles[k])) << "layer " << k << " has no mark";
  ColorSymbolSwitch::Set(false);
  middles = LayerMiddles();
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(IsMark(middles[k])) << "layer " << k << " kept its mark";
}

TEST_F(ColourSymbolsTest, ThePouringStreamCarriesTheMarkOfItsColour) {
  scene.Start({{0, 1, 3, 3}, {3}, {}});
  ColorSymbolSwitch::Set(true);
  scene.Pour(0, 1);
  const LineRenderer& stream = *scene.Tube(0).parts._lineLiquidLR;
  for (int frame = 0; frame < 300 && !stream.gameObject().activeInHierarchy(); ++frame) scene.Frames(1);
  ASSERT_TRUE(stream.gameObject().activeInHierarchy()) << "no frame with the stream out";
  Bitmap picture;
  ASSERT_TRUE(CaptureFrame(picture));
  const Vector3 middle = (stream.GetPosition(0) + stream.GetPosition(1)) * 0.5f;
  EXPECT_TRUE(IsMark(PixelAt(picture, scene.ToScreen(middle)))) << "the stream has no mark";
}

TEST_F(ColourSymbolsTest, TheStoreKeepsTheSwitchAsItWasLeft) {
  ColorSymbolSwitch::Set(true);
  ShowColorSymbols(false);  // as a new start finds the renderer
  ColorSymbolSwitch::Refresh();
  EXPECT_TRUE(ColorSymbolSwitch::IsOn());
  ColorSymbolSwitch::Set(false);
  ShowColorSymbols(true);
  ColorSymbolSwitch::Refresh();
  EXPECT_FALSE(ColorSymbolSwitch::IsOn());
}

}  // namespace
