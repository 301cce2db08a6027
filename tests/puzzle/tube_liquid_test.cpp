// The values the liquid drawing reads: slot colours, the hidden-layer mask and question
// marks of challenge mode, and the wave tiles.
#include "board_fixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "puzzle/WateWaveController.h"
#include "state/DataManager.h"

namespace {

class TubeLiquidTest : public BoardTest {};

// One starting tube, its layers given from the bottom up, with the mask and question marks
// expected over it in challenge mode.
struct MaskCase {
  const char* name;
  std::vector<int32_t> layers;
  bool maskShown;
  float maskFill;
  bool ques1, ques2, ques3;  // over the third, second and bottom layer
};

class MaskTableTest : public BoardTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTableTest, HidesTheLayersBelowTheTopRun) {
  const MaskCase& c = GetParam();
  // Set before StartBoard, because the mask and the marks are read straight after the start.
  data().playerData.isChallengeMode = true;
  StartBoard({c.layers, {}});
  const TubeParts& parts = Tube(0).parts;
  EXPECT_EQ(parts._liquidSRMask->gameObject().activeSelf(), c.maskShown);
  EXPECT_FLOAT_EQ(parts._liquidSRMask->material.GetFloat("_FillAmount"), c.maskFill);
  EXPECT_EQ(parts.ques1->activeSelf(), c.ques1);
  EXPECT_EQ(parts.ques2->activeSelf(), c.ques2);
  EXPECT_EQ(parts.ques3->activeSelf(), c.ques3);
}

// The top run is the unbroken stretch of the top colour, and what lies below it is hidden. The
// mask's fill is -0.5 plus 0.21 for each hidden layer: {1, 1, 2} hides two, so -0.5 + 0.42 =
// -0.08. The marks appear from the bottom layer upwards.
INSTANTIATE_TEST_SUITE_P(
    Challenge, MaskTableTest,
    ::testing::Values(MaskCase{"TopRunOnly", {2, 2}, false, -0.5f, false, false, false},
                      MaskCase{"OneHidden", {1, 2, 2}, true, -0.29f, false, false, true},
                      MaskCase{"TwoHidden", {1, 1, 2}, true, -0.08f, false, true, true},
                      MaskCase{"ThreeHidden", {0, 1, 2, 3}, true, 0.13f, true, true, true}),
    [](const ::testing::TestParamInfo<MaskCase>& testInfo) { return testInfo.param.name; });

TEST_F(TubeLiquidTest, MaskGoesForGoodOnceNothingIsHidden) {
  data().playerData.isChallengeMode = true;
  StartBoard({{1, 1, 2}, {}, {3}});
  // The first click picks the tube and the click on tube 1 pours from it. The 2 leaves, 1 and 1
  // remain as a single run, and nothing is hidden any more.
  board().OnClickHolder(Tube(0));
  EXPECT_FALSE(Tube(0).parts.ques3->activeSelf()) << "a picked tube shows no marks";
  board().OnClickHolder(Tube(1));
  SettleBoard();
  EXPECT_FALSE(Tube(0).parts._liquidSRMask->gameObject().activeSelf());
  // Tube 2 holds a 3, which does not match the 1 on top of tube 0, so the pour needs a hint to be
  // allowed.
  board().SetIsHintActive(true);
  Pour(2, 0);  // 1,1,3: one layer would be hidden again
  SettleBoard();
  EXPECT_FALSE(Tube(0).parts._liquidSRMask->gameObject().activeSelf());
}

TEST_F(TubeLiquidTest, MarksStayHiddenOutsideChallengeMode) {
  // The same layers hide two in challenge mode, so it is the mode and not the layout that keeps
  // the mask and marks away here.
  StartBoard({{1, 1, 2}, {}});
  EXPECT_FALSE(Tube(0).parts._liquidSRMask->gameObject().activeSelf());
  EXPECT_FALSE(Tube(0).parts.quesGroup->activeInHierarchy());
}

TEST_F(TubeLiquidTest, SlotColoursFollowTheLayersAndIncomingColourIsSetAtOnce) {
  StartBoard({{1, 2}, {3}});
  const Material& source = Tube(0).parts._liquidSR->material;
  EXPECT_EQ(source.GetColor("_C1"), TubeController::BottleColor(1));
  EXPECT_EQ(source.GetColor("_C2"), TubeController::BottleColor(2));
  // The tube has two layers, so the third slot's colour was never set on the material.
  EXPECT_FALSE(source.HasColor("_C3"));
  // Colour 2 is about to go onto a 3, which the board allows just with a hint.
  board().SetIsHintActive(true);
  Pour(0, 1);
  EXPECT_EQ(Tube(1).parts._liquidSR->material.GetColor("_C2"), TubeController::BottleColor(2));
  // Still the level of a single layer, -0.5 + 0.21, although the slot for the second layer already
  // has its colour.
  EXPECT_FLOAT_EQ(Tube(1).FillAmount(), -0.29f) << "the fill rises only as the liquid flows";
}

TEST_F(TubeLiquidTest, WaveKeepsItsColourWhileRunningAndRecyclesTiles) {
  StartBoard({{1, 2}, {3}});
  WateWaveController& wave = *Tube(1).parts._wave1Controller;
  wave.StartWave(2);
  // A start while the wave is already running must not recolour it, so colour 2 stays and the 5 is
  // ignored.
  wave.StartWave(5);
  EXPECT_EQ(wave.color, TubeController::BottleColor(2));
  EXPECT_TRUE(wave.gameObject().activeSelf());
  SpriteRenderer* first = wave._waveObjects.front();
  FramesUntil([&] { return wave._waveObjects.front() != first; });
  EXPECT_EQ(wave._waveObjects.back(), first) << "the tile that left on the left comes back on the right";
  // The recycled tile has to land exactly one tile width behind the last one, otherwise a gap or
  // an overlap would travel along with the wave.
  for (size_t i = 1; i < wave._waveObjects.size(); ++i) {
    EXPECT_NEAR(wave._waveObjects[i]->transform().localPosition().x - wave._waveObjects[i - 1]->transform().localPosition().x,
                wave._distanceWave, 1e-5f);
  }
  // The wave rides on the liquid: its height is the tube's fill amount plus a fixed offset.
  EXPECT_FLOAT_EQ(wave.transform().localPosition().y, Tube(1).FillAmount() + wave._yPosWhenFill0);
  wave.StopWave();
  EXPECT_FALSE(wave.gameObject().activeSelf());
}

TEST_F(TubeLiquidTest, PreviewSwingsBetweenUprightAndMinus90) {
  StartBoard({{1, 2}, {3}});
  TubeController& tube = Tube(0);
  tube._isTest = true;
  // 20 seconds at 2 degrees each give 40 degrees, downwards from upright, so -40.
  Seconds(20);  // 2 degrees per second
  EXPECT_NEAR(tube.DegreeZ(), -40, 0.1f);
  EXPECT_FLOAT_EQ(tube.parts._rotateContentTF->localRotationZ(), tube.DegreeZ());
  // The preview takes its fill from the settings curve at the current angle, not from the tube's
  // layers.
  EXPECT_FLOAT_EQ(tube.FillAmount(), GameSettingScriptable::Instance().FillAmountCurve.Evaluate(tube.DegreeZ()));
  // Another 30 seconds make 60 degrees: 50 of them reach -90, and the remaining 10 lead back up to
  // -80. By then _test holds 1, the upward direction.
  Seconds(30);  // past -90 and back up by 10
  EXPECT_EQ(tube._test, 1);
  EXPECT_NEAR(tube.DegreeZ(), -80, 0.2f);
}

}  // namespace
