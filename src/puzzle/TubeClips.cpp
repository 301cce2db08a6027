#include "puzzle/TubeClips.h"

#include <string>

namespace {

TransformKey ScaleKey(float time_s, float sx, float sy) {
  return TransformKey{.time_s = time_s, .localPosition = {}, .localRotationZ = 0, .localScale = {sx, sy, 1}};
}

ColorKey Fade(float time_s, float alpha) { return ColorKey{.time_s = time_s, .color = Color::white().WithAlpha(alpha)}; }

AnimationClip Clip(std::string name, float duration_s, std::vector<TransformKey> scale, std::vector<ColorKey> colors = {},
                   std::string path = kEffectArtPath) {
  AnimationClip clip{.name = std::move(name), .duration_s = duration_s, .transforms = {}, .colors = {}};
  // The fade drives the same child as the scale: the picture's sprite sits there.
  if (!colors.empty()) clip.colors.push_back(ColorTrack{.path = path, .keys = std::move(colors)});
  clip.transforms.push_back(TransformTrack{.path = std::move(path), .keys = std::move(scale)});
  return clip;
}

}  // namespace

AnimationClip MakeSmokeClip() {
  return Clip("animation", 0.8f, {ScaleKey(0, 0.3f, 0.3f), ScaleKey(0.8f, 1.4f, 1.4f)},
              {Fade(0, 0.9f), Fade(0.8f, 0)});
}

AnimationClip MakeSmokeRestClip() { return Clip("default", 0, {ScaleKey(0, 0.3f, 0.3f)}, {Fade(0, 0.9f)}); }

// No fade: the splash is tinted in the poured colour, which a colour key would replace;
// it sinks back into the surface instead.
AnimationClip MakeSplashClip() {
  return Clip("animation", 0.35f, {ScaleKey(0, 0.4f, 0.2f), ScaleKey(0.15f, 1.1f, 1), ScaleKey(0.35f, 0.5f, 0)});
}

AnimationClip MakeWaterLoopClip() {
  return Clip("animation", 0.6f, {ScaleKey(0, 1, 1), ScaleKey(0.3f, 1.08f, 0.9f), ScaleKey(0.6f, 1, 1)});
}

AnimationClip MakeCelebrationClip(std::string_view name) {
  return Clip(std::string(name), 1.6f,
              {ScaleKey(0, 0, 0), ScaleKey(0.3f, 1.2f, 1.2f), ScaleKey(0.45f, 1, 1), ScaleKey(1.3f, 1, 1),
               ScaleKey(1.6f, 0, 0)},
              {}, std::string(name));
}

AnimationClip MakeHandTapClip() {
  return Clip("tap", 0.9f, {ScaleKey(0, 1, 1), ScaleKey(0.3f, 0.85f, 0.85f), ScaleKey(0.6f, 1, 1), ScaleKey(0.9f, 1, 1)});
}
