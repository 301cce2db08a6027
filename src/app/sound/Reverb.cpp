/*
 * Adds a stereo echo tail to interleaved samples. Each frame's two channels are averaged to mono,
 * which feeds a left and a right side; in a side, parallel combs are summed and then pass through
 * two more delay filters in series. The delay lines and their positions outlive a call, so
 * consecutive blocks must be passed in playing order and may be of any length. Listen and Apply
 * advance that same state, and only Apply writes to the samples.
 */
#include "app/sound/Reverb.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

// A delay line used as a ring: `at` marks the oldest sample, read just before it is overwritten,
// so the delay equals the line's length. `store` is the memory of the low-pass in the feedback
// path.
struct Comb {
  std::vector<float> line;
  std::size_t at = 0;
  float store = 0;
};

struct AllPass {
  std::vector<float> line;
  std::size_t at = 0;
};

// Delay lengths (in frames at 44.1 kHz) of one side; the right side is detuned a little
// so the space sounds wide.
struct Side {
  std::array<Comb, 4> combs;
  std::array<AllPass, 2> passes;
  // `spread` lengthens every line alike: with 23 the first comb is 1139 frames instead of 1116.
  explicit Side(std::size_t spread) {
    static constexpr std::size_t kComb[] = {1116, 1188, 1277, 1356};
    static constexpr std::size_t kPass[] = {556, 441};
    for (int i = 0; i < 4; ++i) {
      combs[i].line.assign(kComb[i] + spread, 0.0f);
    }
    for (int i = 0; i < 2; ++i) {
      passes[i].line.assign(kPass[i] + spread, 0.0f);
    }
  }

  // The side's wet output for each mono input.
  void Run(const float* mono, float* wet, std::size_t frames, const ReverbDesc& desc) {
    // The filters' state is held in locals for the block: in the side's fields, every
    // delay-line store would make the compiler read it again.
    Filter c0(combs[0]), c1(combs[1]), c2(combs[2]), c3(combs[3]), p0(passes[0]), p1(passes[1]);
    const float feedback = desc.roomSize, damping = desc.damping, keep = 1.0f - desc.damping;
    for (std::size_t i = 0; i < frames; ++i) {
      // Four combs are summed below, so each gets a quarter of the input.
      const float in = mono[i] * 0.25f;
      float sum = 0;
      sum += c0.RunComb(in, feedback, damping, keep);
      sum += c1.RunComb(in, feedback, damping, keep);
      sum += c2.RunComb(in, feedback, damping, keep);
      sum += c3.RunComb(in, feedback, damping, keep);
      sum = p0.RunPass(sum);
      wet[i] = p1.RunPass(sum);
    }
    // Only positions and stores need copying back; the samples were written through the line
    // pointers. Without this the next block would resume at the old positions.
    c0.Keep(combs[0]), c1.Keep(combs[1]), c2.Keep(combs[2]), c3.Keep(combs[3]);
    p0.Keep(passes[0]), p1.Keep(passes[1]);
  }

 private:
  struct Filter {
    // Points into the side's vector, which must not be resized while the filter runs.
    float* line;
    std::size_t size, at;
    float store = 0;
    explicit Filter(Comb& c) : line(c.line.data()), size(c.line.size()), at(c.at), store(c.store) {}
    explicit Filter(AllPass& p) : line(p.line.data()), size(p.line.size()), at(p.at) {}
    void Keep(Comb& c) const {
      c.at = at;
      c.store = store;
    }
    void Keep(AllPass& p) const { p.at = at; }
    // The output is the plain delayed sample; only what is fed back is smoothed. As `keep` and
    // `damping` add up to 1, a steady level returns scaled by `feedback`, so the tail dies away
    // only while that is below 1.
    float RunComb(float in, float feedback, float damping, float keep) {
      const float out = line[at];
      store = out * keep + store * damping;
      line[at] = in + store * feedback;
      at = at + 1 == size ? 0 : at + 1;
      return out;
    }
    // A lone 1 comes out as -1 at once, as 1 after one line length, then as 0.5, 0.25 and so on.
    float RunPass(float in) {
      const float delayed = line[at];
      line[at] = in + delayed * 0.5f;
      at = at + 1 == size ? 0 : at + 1;
      return delayed - in;
    }
  };
};

constexpr std::size_t kBlockFrames = 256;

// The mono input of each frame of a block.
void Mono(const float* stereo, std::size_t frames, float* mono) {
  for (std::size_t i = 0; i < frames; ++i) mono[i] = 0.5f * (stereo[i * 2] + stereo[i * 2 + 1]);
}

}  // namespace

struct Reverb::Sides {
  Side left{0}, right{23};
};

Reverb::Reverb(const ReverbDesc& desc) : _desc(desc), _sides(std::make_unique<Sides>()) {}

Reverb::~Reverb() = default;

// Copies the delay lines themselves, so the two reverbs ring on independently.
Reverb::Reverb(const Reverb& other) : _desc(other._desc), _sides(std::make_unique<Sides>(*other._sides)) {}

Reverb& Reverb::operator=(const Reverb& other) {
  _desc = other._desc;
  *_sides = *other._sides;
  return *this;
}

void Reverb::Listen(const float* stereo, std::size_t frames) {
  float mono[kBlockFrames], wet[kBlockFrames];
  for (std::size_t from = 0; from < frames; from += kBlockFrames) {
    const std::size_t count = std::min(kBlockFrames, frames - from);
    Mono(stereo + from * 2, count, mono);
    // The wet output is overwritten and dropped; the run matters only for the state it leaves in
    // the filters.
    _sides->left.Run(mono, wet, count, _desc);
    _sides->right.Run(mono, wet, count, _desc);
  }
}

void Reverb::Apply(float* stereo, std::size_t frames) {
  float mono[kBlockFrames], wetL[kBlockFrames], wetR[kBlockFrames];
  const float dry = 1.0f - _desc.mix, mix = _desc.mix;
  for (std::size_t from = 0; from < frames; from += kBlockFrames) {
    const std::size_t count = std::min(kBlockFrames, frames - from);
    float* s = stereo + from * 2;
    Mono(s, count, mono);
    _sides->left.Run(mono, wetL, count, _desc);
    _sides->right.Run(mono, wetR, count, _desc);
    for (std::size_t i = 0; i < count; ++i) {
      s[i * 2] = s[i * 2] * dry + wetL[i] * mix;
      s[i * 2 + 1] = s[i * 2 + 1] * dry + wetR[i] * mix;
    }
  }
}

void ApplyReverb(AudioBuffer& buffer, const ReverbDesc& desc) {
  Reverb reverb(desc);
  const std::size_t frames = buffer.Frames();
  if (buffer.wraps) {  // let the end of the loop ring into its start
    // A loop shorter than the warm-up is heard once in full. This has to come before Apply, which
    // replaces the dry samples with mixed ones.
    const std::size_t warm = std::min(frames, static_cast<std::size_t>(Reverb::kLoopWarm_s * kSampleRate));
    reverb.Listen(buffer.samples.data() + (frames - warm) * 2, warm);
  }
  reverb.Apply(buffer.samples.data(), frames);
}
