/*
 * Checks that Evaluate turns a progress value into the eased value each Ease promises. A table of
 * EaseCase rows feeds one parameterised test, which compares each result with a fixed number, and
 * a separate test covers progress outside 0 to 1. The Default rows expect the same values as
 * OutQuad.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Ease.h"

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesTheCurve) {
  // For example, OutQuad at 0.25 is 1 - 0.75^2 = 0.4375. OutBack may exceed 1 on the way, as its
  // 1.0876975 at 0.5 shows, so results must not be clamped.
  const EaseCase c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

// Expected values from the closed forms: OutQuad 1-(1-t)^2, OutCirc sqrt(1-(1-t)^2),
// OutBack 1+2.70158(t-1)^3+1.70158(t-1)^2, OutQuart 1-(1-t)^4, InSine 1-cos(t*pi/2).
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0, 0}, EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::Linear, 1, 1},
                      EaseCase{Ease::Linear, 0.25f, 0.25f},
                      EaseCase{Ease::OutQuad, 0, 0}, EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 1, 1},
                      EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::Default, 0.5f, 0.75f}, EaseCase{Ease::Default, 0.25f, 0.4375f},
                      EaseCase{Ease::OutCirc, 0, 0}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f}, EaseCase{Ease::OutCirc, 1, 1},
                      EaseCase{Ease::OutCirc, 0.25f, 0.6614378f},
                      EaseCase{Ease::OutBack, 0, 0}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutBack, 1, 1},
                      EaseCase{Ease::OutBack, 0.8f, 1.0464506f},
                      EaseCase{Ease::OutQuart, 0, 0}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::OutQuart, 1, 1},
                      EaseCase{Ease::OutQuart, 0.25f, 0.68359375f},
                      EaseCase{Ease::InSine, 0, 0}, EaseCase{Ease::InSine, 0.5f, 0.29289322f}, EaseCase{Ease::InSine, 1, 1},
                      EaseCase{Ease::InSine, 0.25f, 0.07612047f}));

// The progress is what gets clamped, and NaN counts as 0, so each curve still starts at 0 and ends
// at 1.
TEST(EaseClamp, ProgressOutsideZeroToOneIsClamped) {
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutCirc, Ease::OutBack, Ease::OutQuart, Ease::InSine}) {
    EXPECT_NEAR(Evaluate(ease, -0.5f), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.5f), 1, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, std::nanf("")), 0, 1e-6f);
  }
}

}  // namespace
