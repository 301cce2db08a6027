/*
 * Sizes clips and finishes their level and edges: a buffer starts silent at full length, voices
 * are added, then it is normalised and faded.
 */
#include "app/sound/AudioBuffer.h"

#include <algorithm>
#include <cmath>

std::size_t AudioBuffer::FramesOf(float duration_s) {
  return static_cast<std::size_t>(std::ceil(duration_s * kSampleRate));
}

AudioBuffer AudioBuffer::Silence(float duration_s, bool wraps) {
  AudioBuffer buffer;
  buffer.samples.assign(FramesOf(duration_s) * 2, 0.0f);
  buffer.wraps = wraps;
  return buffer;
}

PanGains PanGains::Of(float pan) {
  // Maps -1..1 to 0..pi/2, so the squared gains sum to 2: centre gives 1 and 1, hard left about
  // 1.41 and 0.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  return {std::cos(angle) * 1.41421356f, std::sin(angle) * 1.41421356f};
}

void Normalize(AudioBuffer& buffer, float peak) {
  float loudest = 0.0f;
  for (float s : buffer.samples) {
    loudest = std::max(loudest, std::fabs(s));
  }
  // Silence has no peak to divide by.
  if (loudest <= 0.0f) {
    return;
  }
  const float gain = peak / loudest;
  for (float& s : buffer.samples) {
    s *= gain;
  }
}

void FadeEdges(AudioBuffer& buffer, float fade_s) {
  const std::size_t frames = buffer.Frames();
  // Half the clip at most, so the ramps never overlap; 0.004 s gives 176 frames.
  const std::size_t fade = std::min(frames / 2, static_cast<std::size_t>(fade_s * kSampleRate));
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    for (int c = 0; c < 2; ++c) {
      buffer.samples[i * 2 + c] *= g;
      buffer.samples[(frames - 1 - i) * 2 + c] *= g;
    }
  }
}
