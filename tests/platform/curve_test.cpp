#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/math/AnimationCurve.h"

namespace {

TEST(AnimationCurve, PassesThroughKeysAndClampsOutside) {
  const AnimationCurve curve({{0, 1, 0, 2}, {1, 3, 2, 0}, {3, -1, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), -1);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(10), -1);
  EXPECT_FLOAT_EQ(curve.Evaluate(NAN), 1);
}

TEST(AnimationCurve, SegmentsAreCubicHermite) {
  // Tangents equal to the chord's slope make the segment a straight line.
  const AnimationCurve line({{0, 0, 2, 2}, {2, 4, 2, 2}});
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3);
  // Flat tangents give smoothstep between the values: 3s^2 - 2s^3.
  const AnimationCurve ease({{10, 0, 0, 0}, {20, 1, 0, 0}});
  EXPECT_FLOAT_EQ(ease.Evaluate(12.5f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(15), 0.5f);
  // Tangents are slopes per unit of time, scaled by the segment's length: x^3 on [0, 2].
  const AnimationCurve cubic({{0, 0, 0, 0}, {2, 8, 12, 12}});
  EXPECT_NEAR(cubic.Evaluate(1), 1, 1e-5);
  EXPECT_NEAR(cubic.Evaluate(1.5f), 3.375f, 1e-5);
}

TEST(AnimationCurve, UsesTheOutTangentLeavingAndTheInTangentArriving) {
  // Only the middle key's in tangent differs: the first segment changes, the second not.
  const AnimationCurve a({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
  const AnimationCurve b({{0, 0, 0, 0}, {1, 1, 5, 0}, {2, 0, 0, 0}});
  EXPECT_NE(a.Evaluate(0.5f), b.Evaluate(0.5f));
  EXPECT_FLOAT_EQ(a.Evaluate(1.5f), b.Evaluate(1.5f));
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
  const AnimationCurve one({{5, 2, 1, 1}});
  EXPECT_FLOAT_EQ(one.Evaluate(-100), 2);
  EXPECT_FLOAT_EQ(one.Evaluate(100), 2);
}

TEST(AnimationCurve, ReadsJsonSortsKeysAndDefaultsMissingFields) {
  const auto text = nlohmann::json::parse(R"({"keys": [
      {"time": 2, "value": 4, "inTangent": 2, "outTangent": 2},
      {"time": 0, "value": 0, "inTangent": 2, "outTangent": 2, "weight": 0.3},
      {"time": 4}]})");
  const auto curve = text.get<AnimationCurve>();
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.keys()[0].time, 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(4), 0);
  EXPECT_TRUE(nlohmann::json::parse("{}").get<AnimationCurve>().keys().empty());
}

TEST(AnimationCurve, JsonRoundTripKeepsTheCurve) {
  const AnimationCurve curve({{-90, -0.5f, 0.01f, 0.02f}, {0, 0.34f, 0, 0}, {90, -0.5f, -0.02f, 0}});
  const auto back = nlohmann::json(curve).get<AnimationCurve>();
  for (float t : {-120.0f, -45.0f, 0.0f, 30.0f, 89.0f}) {
    EXPECT_FLOAT_EQ(back.Evaluate(t), curve.Evaluate(t)) << t;
  }
}

}  // namespace
