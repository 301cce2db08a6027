#pragma once
// A stereo sample buffer that the synthesiser writes into: interleaved left/right floats
// at kSampleRate, nominally within -1..1. Notes past the end grow nothing: callers size
// the buffer first, and a loop buffer wraps them around its end (seamless music loops).

#include <cstddef>
#include <vector>

inline constexpr int kSampleRate = 44100;  // frames per second of every synthesised clip

// Left and right gains of a stereo position (constant-power pan law, so that a centred
// voice sounds as loud as a hard-panned one).
struct PanGains {
  float left = 1, right = 1;
  static PanGains Of(float pan);  // -1 = left, 0 = centre, +1 = right
};

struct AudioBuffer {
  std::vector<float> samples;  // interleaved L, R
  bool wraps = false;          // notes past the end go on at the start (music loops)

  static std::size_t FramesOf(float duration_s);  // whole frames, rounded up
  static AudioBuffer Silence(float duration_s, bool wraps = false);

  std::size_t Frames() const { return samples.size() / 2; }
  float Duration_s() const { return static_cast<float>(Frames()) / kSampleRate; }
};

// Scales the buffer so that its loudest sample has magnitude `peak`.
void Normalize(AudioBuffer& buffer, float peak);

// Short linear fades at both ends so that a clip never starts or stops with a click.
void FadeEdges(AudioBuffer& buffer, float fade_s);
