// The pour as it plays out frame by frame on a real board: the tilt of each phase, the
// length of the drain phase, the water sound, direction, drawing order, the stream, and
// pours that overlap on one target.
#include <algorithm>
#include <cmath>

#include "board_fixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

// Checks a pour first through the static duration functions and then on boards stepped one frame
// at a time. The board tests lay out columns from bottom to top, start a pour, step frames until a
// phase or state changes, and read tilt, drawing order, sounds and layers back from the tubes. The
// target's layer list already holds the poured run when the pour starts, while tube states, tilt
// and the cork follow over later frames, so many checks depend on the frame at which they run.
TEST(PourTimingTest, FlightAndDrainDurations) {
  struct Case {
    float distance, flight_s, flightBack_s;
  };
  // The way back takes two thirds of the way there: 0.5 s out gives 0.3333333 s back, and 1.0 s
  // gives 0.6666667 s.
  for (const Case& c : {Case{0.5f, 0.35f, 0.2333333f}, Case{1.6f, 0.5f, 0.3333333f}, Case{4.0f, 1.0f, 0.6666667f}}) {
    EXPECT_FLOAT_EQ(TubeController::GetTimeMove(c.distance), c.flight_s) << c.distance;
    EXPECT_NEAR(TubeController::GetTimeMoveBack(c.distance), c.flightBack_s, 1e-6f) << c.distance;
  }
  EXPECT_FLOAT_EQ(TubeController::PourDuration(1), 0.5f);
  EXPECT_FLOAT_EQ(TubeController::PourDuration(2), 0.65f);
  EXPECT_FLOAT_EQ(TubeController::PourDuration(3), 0.8f);
  // Each layer after the first adds 0.15 s up to three layers; a fourth adds nothing, so a full
  // tube drains in the same 0.8 s as three layers.
  EXPECT_FLOAT_EQ(TubeController::PourDuration(4), 0.8f);
}

// One pour and what it must show. Columns list layers from bottom to top, so the run that moves
// stands at the end of the source's list.
struct PhaseCase {
  const char* name;
  BoardTest::Columns columns;
  int from, to;
  // The sign gives the direction: positive tilts toward a target on the right, negative toward one
  // on the left.
  float approachTilt;  // tilt at the end of the flight
  float pourTilt;      // tilt the drain phase ends at
  float drain_s;
  const char* sound;
  std::vector<int32_t> sourceAfter, targetAfter;
};

// What one pour showed, frame by frame.
struct PourTrace {
  // Overwritten on every frame of the flight, so it ends as the last tilt seen before the drain
  // phase.
  float approachTilt = 0;
  float largestTilt = 0;
  int drainFrames = 0;
  bool streamSeen = false;
  Color streamColor;
};

class PourPhaseTest : public BoardTest, public ::testing::WithParamInterface<PhaseCase> {
 protected:
  // Starts the pour and samples the source before each step until it leaves Transfer, which
  // includes the flight back. The limit of 600 frames ends the loop if the source never comes to
  // rest, so the checks fail instead of the test hanging.
  PourTrace TracePour(int from, int to) {
    PourTrace trace;
    Pour(from, to);
    TubeController& source = Tube(from);
    for (int frame = 0; frame < 600 && source.StateTube() == EStateTube::Transfer; ++frame) {
      if (source.PourPhase() == EPourPhase::MoveToTubeReceive) trace.approachTilt = source.DegreeZ();
      if (source.PourPhase() == EPourPhase::PourTube) ++trace.drainFrames;
      // Compares magnitudes but keeps the signed value, so a pour to the left is traced as -90 and
      // not lost against the starting 0.
      if (std::fabs(source.DegreeZ()) > std::fabs(trace.largestTilt)) trace.largestTilt = source.DegreeZ();
      const LineRenderer* stream = source.parts._lineLiquidLR;
      if (stream->gameObject().activeSelf()) {
        trace.streamSeen = true;
        trace.streamColor = stream->startColor;
      }
      Frames(1);
    }
    return trace;
  }
};

TEST_P(PourPhaseTest, TiltsDrainsAndSoundsAsTheLayersSay) {
  const PhaseCase& c = GetParam();
  StartBoard(c.columns);
  // Read before the pour, because the run of this colour no longer belongs to the source
  // afterwards.
  const int32_t colour = Tube(c.from).TopColor();
  const PourTrace trace = TracePour(c.from, c.to);
  EXPECT_FLOAT_EQ(trace.approachTilt, c.approachTilt);
  // The tilt is sampled once per frame, so the greatest value seen can miss the exact end of the
  // drain phase.
  EXPECT_NEAR(trace.largestTilt, c.pourTilt, 1.5f);
  EXPECT_NEAR(trace.drainFrames * kFrame_s, c.drain_s, 1.5 * kFrame_s);
  EXPECT_TRUE(trace.streamSeen);
  EXPECT_EQ(trace.streamColor, TubeController::BottleColor(colour));
  EXPECT_FALSE(Tube(c.from).parts._lineLiquidLR->gameObject().activeSelf());
  const std::vector<std::string> sfx = TakeSfx();
  EXPECT_EQ(std::count(sfx.begin(), sfx.end(), c.sound), 1);
  // Together with the count above, this rules out a second water sound of another size in the same
  // pour.
  EXPECT_EQ(std::count_if(sfx.begin(), sfx.end(), [](const std::string& s) { return s.starts_with("ws_water_"); }), 1);
  EXPECT_EQ(LayersOf(c.from), c.sourceAfter);
  EXPECT_EQ(LayersOf(c.to), c.targetAfter);
  const auto& fills = GameSettingScriptable::Instance().FillTubes;
  // FillTubes is indexed by the number of layers, so an emptied source must show entry 0 and a
  // full target entry 4.
  EXPECT_FLOAT_EQ(Tube(c.from).FillAmount(), fills[c.sourceAfter.size()]);
  EXPECT_FLOAT_EQ(Tube(c.to).FillAmount(), fills[c.targetAfter.size()]);
  const float upright = GameSettingScriptable::Instance().ScaleRotateCurve.Evaluate(0);
  EXPECT_FLOAT_EQ(Tube(c.from).ScaleRotate(), upright);
  // The shader holds its own copy of the value, so the material has to return to upright along
  // with the controller.
  EXPECT_FLOAT_EQ(Tube(c.from).parts._liquidSR->material.GetFloat("_ScaleRotate"), upright);
  EXPECT_EQ(Tube(c.from).parts._rotateContentTF->localRotationZ(), 0);
}

// The approach tilt follows the source's fill: 30.5 with four layers, 66.5 with three. Drain time
// and sound follow the layers that move. In RunLimitedByRoom the target holds three of four
// layers, so one of the three 2s moves: the drain lasts 0.5 s, ws_water_1 plays and {0, 2, 2}
// stays behind.
INSTANTIATE_TEST_SUITE_P(
    DefaultSettings, PourPhaseTest,
    ::testing::Values(
        PhaseCase{"FullSourceIntoEmpty", {{2, 2, 2, 2}, {}}, 0, 1, 30.5f, 90, 0.8f, "ws_water_3", {}, {2, 2, 2, 2}},
        PhaseCase{"OneOfThreeLayers", {{0, 1, 2}, {2}}, 0, 1, 66.5f, 81, 0.5f, "ws_water_1", {0, 1}, {2, 2}},
        PhaseCase{"TwoLayersMove", {{0, 3, 3}, {3}}, 0, 1, 66.5f, 84, 0.65f, "ws_water_2", {0}, {3, 3, 3}},
        PhaseCase{"RunLimitedByRoom", {{0, 2, 2, 2}, {1, 1, 2}}, 0, 1, 30.5f, 68, 0.5f, "ws_water_1", {0, 2, 2}, {1, 1, 2, 2}},
        PhaseCase{"PouringLeftTiltsNegative", {{}, {2, 2, 2, 2}}, 1, 0, -30.5f, -90, 0.8f, "ws_water_3", {}, {2, 2, 2, 2}}),
    [](const ::testing::TestParamInfo<PhaseCase>& testInfo) { return testInfo.param.name; });

class PourBoardTest : public BoardTest {};

// The flight back lasts GetTimeMoveBack of the distance from the target's lip to the
// resting place, tilting back upright on the way.
TEST_F(PourBoardTest, FlightBackTakesTheReturnTimeOfItsDistance) {
  StartBoard({{1}, {}, {}, {}, {1, 1}, {}, {}, {}});
  Pour(4, 3);
  TubeController& source = Tube(4);
  FramesUntil([&] { return source.PourPhase() == EPourPhase::EndPour; });
  // Measured on the first frame of EndPour, before the source has travelled back, since the
  // expected time depends on this distance.
  const float distance = Vector3::Distance(source.transform().position(), source.OriginalPoint());
  ASSERT_GT(distance, 0.5f);
  const int frames = FramesUntil([&] { return source.PourPhase() == EPourPhase::None; });
  EXPECT_NEAR(frames * kFrame_s, TubeController::GetTimeMoveBack(distance), 1.5 * kFrame_s);
  EXPECT_EQ(source.transform().position(), source.OriginalPoint());
  EXPECT_EQ(source.DegreeZ(), 0);
}

TEST_F(PourBoardTest, EqualXPoursLeftOverTheLeftLip) {
  // Six tubes: two rows of three, the bottom row under the top one.
  StartBoard({{1}, {}, {}, {1, 1}, {}, {}});
  ASSERT_FLOAT_EQ(Tube(0).transform().position().x, Tube(3).transform().position().x);
  Pour(3, 0);
  EXPECT_EQ(Tube(3).DirectionRotate(), EDirection::Left);
  Frames(10);
  EXPECT_LT(Tube(3).DegreeZ(), 0);
}

TEST_F(PourBoardTest, PouringTubesAreDrawnAboveEarlierOnesAndReturnToTheirOrder) {
  StartBoard({{1, 1}, {2}, {1}, {2}});
  Pour(0, 2);
  // The order is the tube's own index plus 20 for each tube in flight, itself included: tube 0
  // gets 20, then tube 1 gets 1 + 40 = 41.
  EXPECT_EQ(Tube(0).parts._sortingGroup->sorting.order, 0 + 1 * 20);
  Pour(1, 3);
  EXPECT_EQ(Tube(1).parts._sortingGroup->sorting.order, 1 + 2 * 20);
  EXPECT_EQ(board().CountTubeTransfer(), 2);
  SettleBoard();
  FramesUntil([&] { return board().CountTubeTransfer() == 0; });
  EXPECT_EQ(Tube(0).parts._sortingGroup->sorting.order, 0);
  EXPECT_EQ(Tube(1).parts._sortingGroup->sorting.order, 1);
  EXPECT_EQ(Tube(0).transform().position(), Tube(0).OriginalPoint());
}

TEST_F(PourBoardTest, TwoSourcesIntoOneTargetFinishTogetherAndCloseItOnce) {
  StartBoard({{0, 1, 1}, {2, 1}, {1}, {}});
  Pour(0, 2);
  Frames(1);
  Pour(1, 2);  // the target's committed layers already count: 1,1,1 has one free slot
  EXPECT_EQ(LayersOf(2), (std::vector<int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(Tube(2).ListTubeTransfer().size(), 2u);
  // A source counts as pouring on the way to the target and while it drains, but no longer on its
  // flight back.
  auto pouring = [&](int i) {
    return Tube(i).PourPhase() == EPourPhase::MoveToTubeReceive || Tube(i).PourPhase() == EPourPhase::PourTube;
  };
  FramesUntil([&] { return !pouring(0) || !pouring(1); });
  EXPECT_EQ(Tube(2).StateTube(), EStateTube::Receive) << "one source still pours";
  EXPECT_FALSE(Tube(2).parts.button->activeSelf());
  // The source still pouring when the other one stopped; the cork has to wait for this one.
  const int last = pouring(0) ? 0 : 1;
  FramesUntil([&] { return !pouring(0) && !pouring(1); });
  const TubeParts& parts = Tube(2).parts;
  EXPECT_TRUE(parts._smokeSkeAnim->gameObject().activeSelf()) << "completion starts when the last pour ends";
  // The cork waits while the last source's glass is still over the mouth, then slides in.
  for (int frame = 0; frame < 600 && Tube(last).StateTube() != EStateTube::None; ++frame) {
    ASSERT_FALSE(parts.button->activeSelf()) << "frame " << frame;
    Frames(1);
  }
  ASSERT_EQ(Tube(last).StateTube(), EStateTube::None);
  EXPECT_EQ(Tube(2).StateTube(), EStateTube::Receive) << "not locked yet";
  EXPECT_TRUE(parts.button->activeSelf()) << "the cork comes once the source is back";
  EXPECT_GT(parts.button->transform().position().y, parts.finalPos->position().y);
  // Sixteen frames are about 0.27 s, just past the slide.
  Frames(16);  // the cork slides in over 0.25 s
  EXPECT_EQ(parts._smokeSkeAnim->transform().position(), parts.finalPos->position()) << "the burst stays at the cork";
  EXPECT_FLOAT_EQ(parts.button->transform().position().y, parts.finalPos->position().y) << "the cork is in";
  FramesUntil([&] { return Tube(2).StateTube() == EStateTube::Lock; });
  const std::vector<std::string> sfx = TakeSfx();
  EXPECT_EQ(std::count_if(sfx.begin(), sfx.end(), [](const std::string& s) { return s.starts_with("ws_mSound_"); }), 1);
  EXPECT_EQ(_audio.Vibrations(), std::vector<HapticTypes>{HapticTypes::None});
}

TEST_F(PourBoardTest, TargetPickedUpRightAfterReceivingPoursItsNewRun) {
  StartBoard({{0, 1, 1}, {1}, {}});
  Pour(0, 1);
  FramesUntil([&] { return Tube(1).StateTube() == EStateTube::None; });
  ASSERT_EQ(Tube(0).StateTube(), EStateTube::Transfer) << "the source is still on its way back";
  Pour(1, 2);
  // The target's own 1 and the two it received form one run, although the first source has not
  // landed yet.
  EXPECT_EQ(Tube(1).NumberLiquidTransfer(), 3);
  EXPECT_EQ(LayersOf(2), (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(PourBoardTest, LiftAndLowerTakeAFifthOfASecond) {
  StartBoard({{1, 2}, {3}});
  TubeController& tube = Tube(0);
  const Vector3 rest = tube.transform().position();
  board().OnClickHolder(tube);
  Frames(5);
  EXPECT_GT(tube.transform().position().y, rest.y);
  EXPECT_LT(tube.transform().position().y, tube.PendingPoint().y);
  // Thirteen frames in all are about 0.22 s, just past the fifth of a second the lift takes.
  Frames(8);
  EXPECT_FLOAT_EQ(tube.transform().position().y, rest.y + 0.5f * 0.25f);
  board().OnClickHolder(tube);
  Frames(13);
  EXPECT_EQ(tube.transform().position(), rest);
  EXPECT_EQ(TakeSfx(), (std::vector<std::string>{"ws_Pick", "ws_Put"}));
}

}  // namespace
