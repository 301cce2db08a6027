/*
 * Evaluates keyframed curves and converts them to and from JSON. The constructor puts the keys in
 * the time order that Evaluate's binary search relies on, and reading from JSON goes through that
 * constructor too. Evaluate answers times at or beyond the end keys itself and hands only times
 * between them to the Hermite helper.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

// Cubic Hermite segment between keys a and b at `time` (a.time <= time <= b.time).
float HermiteSegment(const Keyframe& a, const Keyframe& b, float time) {
  const float span = b.time - a.time;
  // Keeps the division below from a zero span. Evaluate's search picks keys with a.time <= time <
  // b.time, so its segments have a positive one.
  if (span <= 0) {
    return b.value;
  }
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so each is multiplied by span.
  // With flat tangents, keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and the
  // value 1.5625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// A number beyond a float's range reads as 0, like a missing one.
float ReadFloat(const nlohmann::json& in, const char* name) {
  const auto found = in.find(name);
  if (found == in.end() || !found->is_number()) return 0.0f;
  const double number = found->get<double>();
  return std::abs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number) : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Stable, so keys that share a time keep the order they were given in. Two such keys between the
  // ends make a jump: the search in Evaluate steps past both, and from that time on the later one
  // counts.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) {
    return 0;
  }
  if (!(time > _keys.front().time)) {  // also catches NaN
    return _keys.front().value;
  }
  if (time >= _keys.back().time) {
    return _keys.back().value;
  }
  const auto after = std::upper_bound(_keys.begin(), _keys.end(), time,
                                      [](float t, const Keyframe& key) { return t < key.time; });
  return HermiteSegment(*(after - 1), *after, time);
}

void to_json(nlohmann::json& out, const Keyframe& key) {
  out = {{"time", key.time}, {"value", key.value}, {"inTangent", key.inTangent}, {"outTangent", key.outTangent}};
}

void from_json(const nlohmann::json& in, Keyframe& key) {
  key = Keyframe{ReadFloat(in, "time"), ReadFloat(in, "value"), ReadFloat(in, "inTangent"),
                 ReadFloat(in, "outTangent")};
}

void to_json(nlohmann::json& out, const AnimationCurve& curve) { out = {{"keys", curve.keys()}}; }

void from_json(const nlohmann::json& in, AnimationCurve& curve) {
  std::vector<Keyframe> keys;
  if (const auto found = in.find("keys"); found != in.end() && found->is_array()) {
    keys = found->get<std::vector<Keyframe>>();
  }
  curve = AnimationCurve(std::move(keys));
}
