/*
 * Moves real and game time forward together, once per frame.
 */
#include "platform/engine/Clock.h"

#include <cmath>

void Clock::Advance(double realDelta_s) {
  // A negative, infinite or NaN delta becomes 0: the frame is still counted but neither clock
  // moves.
  const double real = std::isfinite(realDelta_s) && realDelta_s > 0 ? realDelta_s : 0.0;
  ++_frameCount;
  _unscaledDeltaTime = static_cast<float>(real);
  _deltaTime = static_cast<float>(real * _timeScale);
  _unscaledTime += real;
  _time += real * _timeScale;
}

void Clock::SetTimeScale(float scale) { _timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f; }
