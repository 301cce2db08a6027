#include "platform/engine/Vector.h"

#include <numbers>

Vector2 RotateDegrees(Vector2 v, float degrees) {
  if (degrees == 0) return v;  // most are not turned at all: no sine and cosine for them
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
