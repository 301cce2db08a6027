#pragma once
// A curve over one variable made of keyframes, each with a value and the slopes on its
// two sides; between two keys the curve is a cubic Hermite segment, outside the keys it
// holds the first or last value. The settings asset uses these for the pour animation
// (tilt in degrees -> fill level, shape factor, speed factor, wave height).
//
// JSON form: {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]}
// Missing fields read as 0; keys are sorted by time when read.

#include <vector>

#include <nlohmann/json_fwd.hpp>

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope (value per unit of time) arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // sorts the keys by time

  // The curve at `time`; 0 for a curve without keys. Allocates nothing.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return _keys; }

 private:
  std::vector<Keyframe> _keys;  // ascending time
};

void to_json(nlohmann::json& out, const Keyframe& key);
void from_json(const nlohmann::json& in, Keyframe& key);
void to_json(nlohmann::json& out, const AnimationCurve& curve);
void from_json(const nlohmann::json& in, AnimationCurve& curve);
