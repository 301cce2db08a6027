/*
 * Writes the chest's animations as key lists. The open and closed chest lie on top of each other
 * and are swapped by alpha, while scale and angle give the shake, burst and settling. "open" lasts
 * 0.6 + 0.25 + 0.2 = 1.05 s and ends in the pose where "idle_open" begins, so one can follow the
 * other without a jump.
 */
#include "rewards/ChestClips.h"

namespace {

constexpr float kShake_s = 0.6f;
constexpr float kBurst_s = 0.25f;
constexpr float kSettle_s = 0.2f;
constexpr float kIdle_s = 1.6f;

Vector3 Uniform(float scale) { return {scale, scale, 1}; }

constexpr Color kShown = Color{1, 1, 1, 1};
constexpr Color kGone = Color{1, 1, 1, 0};

}  // namespace

AnimationClip MakeChestOpenClip() {
  const float burst = kShake_s;
  AnimationClip clip{.name = "open", .duration_s = kShake_s + kBurst_s + kSettle_s};
  TransformTrack shake{"Closed", {}};
  constexpr int kWobbles = 6;
  for (int i = 0; i <= kWobbles; ++i) {
    // The swing changes sides and grows: 7, then -8.05, up to -12.25 degrees at i = 5. The last
    // key returns to 0 so the chest is upright when it bursts. Keys are 0.1 s apart, and the scale
    // climbs to 1.12.
    const float angle = i == kWobbles ? 0.0f : (i % 2 == 0 ? 7.0f : -7.0f) * (1 + i * 0.15f);
    shake.keys.push_back({kShake_s * i / kWobbles, {}, angle, Uniform(1 + 0.02f * i)});
  }
  clip.transforms.push_back(std::move(shake));
  clip.transforms.push_back({"Open", {{0, {}, 0, Uniform(0.8f)},
                                      {burst, {}, 0, Uniform(0.8f)},
                                      {burst + kBurst_s, {}, 0, Uniform(1.2f)},
                                      {burst + kBurst_s + kSettle_s, {}, 0, Uniform(1)}}});
  clip.transforms.push_back({"Glow", {{0, {}, 0, Uniform(0.3f)},
                                      {burst, {}, 0, Uniform(0.5f)},
                                      {burst + kBurst_s, {}, 0, Uniform(1.3f)},
                                      {burst + kBurst_s + kSettle_s, {}, 0, Uniform(1)}}});
  // The key at the burst repeats the first value to hold it; without it the fade would spread over
  // the whole shake. The swap then takes 0.05 s.
  clip.colors.push_back({"Closed", {{0, kShown}, {burst, kShown}, {burst + 0.05f, kGone}}});
  clip.colors.push_back({"Open", {{0, kGone}, {burst, kGone}, {burst + 0.05f, kShown}}});
  clip.colors.push_back({"Glow", {{0, kGone}, {burst, Color{1, 1, 1, 0.4f}}, {burst + kBurst_s, kShown}}});
  return clip;
}

AnimationClip MakeChestIdleOpenClip() {
  AnimationClip clip{.name = "idle_open", .duration_s = kIdle_s};
  // First and last keys match, here and in the glow's tracks, so the clip can repeat without a
  // jump.
  clip.transforms.push_back({"Open", {{0, {}, 0, Uniform(1)}, {kIdle_s / 2, {}, 0, Uniform(1.04f)}, {kIdle_s, {}, 0, Uniform(1)}}});
  clip.transforms.push_back({"Glow", {{0, {}, 0, Uniform(1)}, {kIdle_s / 2, {}, 0, Uniform(1.1f)}, {kIdle_s, {}, 0, Uniform(1)}}});
  // A single key is enough to keep the closed chest invisible for the whole clip.
  clip.colors.push_back({"Closed", {{0, kGone}}});
  clip.colors.push_back({"Open", {{0, kShown}}});
  clip.colors.push_back({"Glow", {{0, kShown}, {kIdle_s / 2, Color{1, 1, 1, 0.75f}}, {kIdle_s, kShown}}});
  return clip;
}
