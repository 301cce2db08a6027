/*
 * Builds the keyframe clips for the win stars from one fixed table of places, so both clips
 * address the same three names. Position and lean stay constant within a clip; only the scale
 * moves. The start clip ends at scale 1, where the idle clip begins, so one can follow the other
 * without a jump.
 */
#include "rewards/WinStarClips.h"

namespace {

constexpr float kStartStagger_s = 0.2f;
constexpr float kPop_s = 0.3f;
constexpr float kSettle_s = 0.15f;
constexpr float kIdle_s = 1.6f;

Vector3 At(const WinStarPlace& star) { return {star.position.x, star.position.y, 0}; }

// The side stars lean outwards.
float Tilt(const WinStarPlace& star) { return star.position.x < 0 ? 12.0f : (star.position.x > 0 ? -12.0f : 0.0f); }

Vector3 Uniform(float scale) { return {scale, scale, 1}; }

}  // namespace

const std::array<WinStarPlace, 3>& WinStarPlaces() {
  static const std::array<WinStarPlace, 3> places{{
      {"Star0", {-240, -30}, {200, 200}},
      {"Star1", {0, 30}, {260, 260}},
      {"Star2", {240, -30}, {200, 200}},
  }};
  return places;
}

AnimationClip MakeWinStarStartClip() {
  // The last star begins after two staggers, so the clip lasts 2 x 0.2 + 0.3 + 0.15 = 0.85 s; a
  // fourth star would need a third stagger here.
  AnimationClip clip{.name = "start", .duration_s = 2 * kStartStagger_s + kPop_s + kSettle_s};
  float begin = 0;
  for (const WinStarPlace& star : WinStarPlaces()) {
    const float tilt = Tilt(star);
    clip.transforms.push_back({star.name,
                               {{begin, At(star), tilt, Uniform(0)},
                                {begin + kPop_s, At(star), tilt, Uniform(1.25f)},
                                {begin + kPop_s + kSettle_s, At(star), tilt, Uniform(1)}}});
    begin += kStartStagger_s;
  }
  return clip;
}

AnimationClip MakeWinStarIdleClip() {
  AnimationClip clip{.name = "idle", .duration_s = kIdle_s};
  float phase = 0;
  for (const WinStarPlace& star : WinStarPlaces()) {
    const float tilt = Tilt(star);
    // The peaks fall at 0.8, 0.9 and 1.0 s, while every star has scale 1 at both ends, so the loop
    // closes.
    const float peak = kIdle_s / 2 + phase;
    clip.transforms.push_back({star.name,
                               {{0, At(star), tilt, Uniform(1)},
                                {peak, At(star), tilt, Uniform(1.07f)},
                                {kIdle_s, At(star), tilt, Uniform(1)}}});
    phase += 0.1f;
  }
  return clip;
}
