#include "app/sound/Reverb.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

struct Comb {
  std::vector<float> line;
  std::size_t at = 0;
  float store = 0;
  float Run(float in, float feedback, float damping) {
    const float out = line[at];
    store = out * (1.0f - damping) + store * damping;
    line[at] = in + store * feedback;
    at = at + 1 == line.size() ? 0 : at + 1;
    return out;
  }
};

struct AllPass {
  std::vector<float> line;
  std::size_t at = 0;
  float Run(float in) {
    const float delayed = line[at];
    line[at] = in + delayed * 0.5f;
    at = at + 1 == line.size() ? 0 : at + 1;
    return delayed - in;
  }
};

// Delay lengths (in frames at 44.1 kHz) of one side; the right side is detuned a little
// so the space sounds wide.
struct Side {
  std::array<Comb, 4> combs;
  std::array<AllPass, 2> passes;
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
  float Run(float in, const ReverbDesc& desc) {
    float sum = 0;
    for (Comb& c : combs) {
      sum += c.Run(in * 0.25f, desc.roomSize, desc.damping);
    }
    for (AllPass& p : passes) {
      sum = p.Run(sum);
    }
    return sum;
  }
};

}  // namespace

struct Reverb::Sides {
  Side left{0}, right{23};
};

Reverb::Reverb(const ReverbDesc& desc) : _desc(desc), _sides(std::make_unique<Sides>()) {}

Reverb::~Reverb() = default;

void Reverb::Listen(const AudioBuffer& buffer) {
  const std::vector<float>& s = buffer.samples;
  for (std::size_t i = 0; i < buffer.Frames(); ++i) {
    const float mono = 0.5f * (s[i * 2] + s[i * 2 + 1]);
    _sides->left.Run(mono, _desc);
    _sides->right.Run(mono, _desc);
  }
}

void Reverb::Apply(AudioBuffer& buffer) {
  std::vector<float>& s = buffer.samples;
  for (std::size_t i = 0; i < buffer.Frames(); ++i) {
    const float mono = 0.5f * (s[i * 2] + s[i * 2 + 1]);
    const float wetL = _sides->left.Run(mono, _desc);
    const float wetR = _sides->right.Run(mono, _desc);
    s[i * 2] = s[i * 2] * (1.0f - _desc.mix) + wetL * _desc.mix;
    s[i * 2 + 1] = s[i * 2 + 1] * (1.0f - _desc.mix) + wetR * _desc.mix;
  }
}

void ApplyReverb(AudioBuffer& buffer, const ReverbDesc& desc) {
  Reverb reverb(desc);
  const std::size_t frames = buffer.Frames();
  if (buffer.wraps) {  // let the end of the loop ring into its start
    const std::size_t warm = std::min(frames, static_cast<std::size_t>(Reverb::kLoopWarm_s * kSampleRate));
    AudioBuffer end;
    end.samples.assign(buffer.samples.end() - static_cast<std::ptrdiff_t>(warm * 2), buffer.samples.end());
    reverb.Listen(end);
  }
  reverb.Apply(buffer);
}
