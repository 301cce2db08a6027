#pragma once
// A stereo sample buffer that the synthesiser writes into: interleaved left/right floats
// at kSampleRate, nominally within -1..1. Writes past the end grow nothing: callers size
// the buffer first, and a loop buffer wraps writes around its end (seamless music loops).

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
  bool wraps = false;          // writes past the end land at the start (music loops)
  // A piece of a longer loop: the loop frame that samples begin at, and the loop's length
  // (0: the buffer is the whole clip). Writes outside the piece are dropped.
  std::size_t first = 0;
  std::size_t loopFrames = 0;

  static std::size_t FramesOf(float duration_s);  // whole frames, rounded up
  static AudioBuffer Silence(float duration_s, bool wraps = false);
  // Frames [first, first + frames) of a loop of `loopFrames`, silent.
  static AudioBuffer LoopPiece(std::size_t first, std::size_t frames, std::size_t loopFrames);

  std::size_t Frames() const { return samples.size() / 2; }
  float Duration_s() const { return static_cast<float>(Frames()) / kSampleRate; }

  // Adds one frame at index `frame` (of the whole clip), panned. Out-of-range frames are
  // dropped, or wrapped when `wraps` is set.
  void Add(std::size_t frame, float value, PanGains pan) {
    const std::size_t loop = loopFrames != 0 ? loopFrames : Frames();
    if (frame >= loop) {
      if (!wraps || loop == 0) {
        return;
      }
      frame %= loop;
    }
    const std::size_t at = frame - first;  // a frame before the piece wraps to a huge index
    if (at >= Frames()) {
      return;
    }
    samples[at * 2] += value * pan.left;
    samples[at * 2 + 1] += value * pan.right;
  }
};

// Scales the buffer so that its loudest sample has magnitude `peak`.
void Normalize(AudioBuffer& buffer, float peak);

// Short linear fades at both ends so that a clip never starts or stops with a click.
void FadeEdges(AudioBuffer& buffer, float fade_s);
