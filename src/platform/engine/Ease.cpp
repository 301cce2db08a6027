/*
 * Evaluates the easing curves on clamped progress, the Out curves through u, the progress still to
 * go.
 */
#include "platform/engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float Evaluate(Ease ease, float t) {
  // NaN is replaced first because clamp would let it through.
  t = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f);
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutCirc:
      return std::sqrt(1 - u * u);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1;
      // At t = 0.5 this is 1 - 0.338 + 0.425, about 1.088, already past the end value.
      return 1 - c3 * u * u * u + c1 * u * u;  // 1 + c3 (t-1)^3 + c1 (t-1)^2
    }
    case Ease::OutQuart:
      return 1 - u * u * u * u;
    case Ease::InSine:
      return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
    case Ease::Default:
    case Ease::OutQuad:
      break;
  }
  return 1 - u * u;
}
