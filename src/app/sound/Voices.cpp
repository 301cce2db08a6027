#include "app/sound/Voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

std::size_t FrameAt(float t_s) {
  return static_cast<std::size_t>(std::max(0.0f, t_s) * kSampleRate + 0.5f);
}

// Band-limited step correction for the square and saw waves (PolyBLEP), so that high
// notes do not alias into harsh whistles.
float PolyBlep(float phase, float step) {
  if (phase < step) {
    const float x = phase / step;
    return x + x - x * x - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float x = (phase - 1.0f) / step;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

float Wave(EWave wave, float phase, float step) {
  switch (wave) {
    case EWave::Sine:
      return std::sin(kTwoPi * phase);
    case EWave::Triangle:
      return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    case EWave::Saw:
      return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    case EWave::Square: {
      const float shifted = std::fmod(phase + 0.5f, 1.0f);
      return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(shifted, step);
    }
  }
  return 0.0f;
}

// Small xorshift generator: noise that is the same on every run.
struct NoiseSource {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// A sine that decays exponentially, stepped by one complex multiplication per frame
// instead of a sine and an exponential: bells and mallets have many such partials.
struct DampedSine {
  double re = 0, im = 0, stepRe = 1, stepIm = 0;
  static DampedSine Make(float freq_hz, float timeConstant_s, float amplitude) {
    const double w = 2.0 * 3.141592653589793 * freq_hz / kSampleRate;
    const double decay = std::exp(-1.0 / (timeConstant_s * kSampleRate));
    return {0.0, amplitude, decay * std::cos(w), decay * std::sin(w)};
  }
  float Next() {
    const float out = static_cast<float>(re);
    const double r = re * stepRe - im * stepIm;
    im = re * stepIm + im * stepRe;
    re = r;
    return out;
  }
};

constexpr std::size_t kControlFrames = 16;

}  // namespace

float Envelope::Level(float t_s, float hold_s) const {
  if (t_s < 0) {
    return 0;
  }
  auto held = [&](float t) {
    if (t < attack_s) {
      return t / attack_s;
    }
    const float d = (t - attack_s) / std::max(decay_s, 1e-4f);
    return sustain + (1.0f - sustain) * std::exp(-4.0f * d);
  };
  if (t_s <= hold_s) {
    return held(t_s);
  }
  const float r = (t_s - hold_s) / std::max(release_s, 1e-4f);
  return r >= 1.0f ? 0.0f : held(hold_s) * (1.0f - r);
}

float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

void AddTone(AudioBuffer& out, const ToneDesc& tone) {
  const std::size_t first = FrameAt(tone.start_s);
  const std::size_t count = FrameAt(tone.env.Length_s(tone.hold_s));
  const float glideTo = tone.freqEnd_hz > 0 ? tone.freqEnd_hz : tone.freq_hz;
  const float alpha = tone.lowpass_hz > 0 ? 1.0f - std::exp(-kTwoPi * tone.lowpass_hz / kSampleRate) : 1.0f;
  const PanGains gains = PanGains::Of(tone.pan);
  float phase = 0, filtered = 0, level = 0, step = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kControlFrames == 0) {  // pitch and loudness move slowly: update them at control rate
      const float t = static_cast<float>(i) / kSampleRate;
      const float k = std::min(1.0f, t / std::max(tone.hold_s, 1e-4f));
      const float glide = tone.freq_hz * std::pow(glideTo / tone.freq_hz, k);
      step = glide * (1.0f + tone.vibrato * std::sin(kTwoPi * tone.vibratoRate_hz * t)) / kSampleRate;
      level = tone.env.Level(t, tone.hold_s) * tone.gain;
    }
    filtered += alpha * (Wave(tone.wave, phase, step) - filtered);
    out.Add(first + i, filtered * level, gains);
    phase += step;
    phase -= phase >= 1.0f ? 1.0f : 0.0f;
  }
}

void AddBell(AudioBuffer& out, float start_s, float freq_hz, float decay_s, float gain, float pan) {
  // Partial ratios and weights of a small glass bell; higher partials fade faster.
  static constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
  static constexpr float kWeight[] = {1.0f, 0.45f, 0.3f, 0.14f, 0.08f};
  std::vector<DampedSine> partials;
  for (int p = 0; p < 5; ++p) {
    if (freq_hz * kRatio[p] < kSampleRate * 0.45f) {
      partials.push_back(DampedSine::Make(freq_hz * kRatio[p], decay_s / (2.0f * (1.0f + p)), kWeight[p]));
    }
  }
  const PanGains gains = PanGains::Of(pan);
  const std::size_t first = FrameAt(start_s);
  const std::size_t count = FrameAt(decay_s * 1.6f);
  const std::size_t attack = FrameAt(0.002f);
  for (std::size_t i = 0; i < count; ++i) {
    float v = 0;
    for (DampedSine& p : partials) {
      v += p.Next();
    }
    const float a = i < attack ? static_cast<float>(i) / attack : 1.0f;
    out.Add(first + i, v * a * gain * 0.5f, gains);
  }
}

void AddPluck(AudioBuffer& out, float start_s, float freq_hz, float duration_s, float gain,
              float pan, float brightness) {
  const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kSampleRate / freq_hz));
  std::vector<float> line(period);
  NoiseSource noise{static_cast<uint32_t>(freq_hz * 977.0f) | 1u};
  float smooth = 0;
  for (float& s : line) {  // a softened noise burst excites the string
    smooth += 0.5f * (noise.Next() - smooth);
    s = smooth;
  }
  const float damping = 0.990f + 0.0095f * std::clamp(brightness, 0.0f, 1.0f);
  const PanGains gains = PanGains::Of(pan);
  const std::size_t first = FrameAt(start_s);
  const std::size_t count = FrameAt(duration_s);
  const std::size_t fade = FrameAt(0.02f);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = i % period;
    const float next = line[(at + 1) % period];
    const float tail = i + fade > count ? static_cast<float>(count - i) / fade : 1.0f;
    out.Add(first + i, line[at] * gain * tail, gains);
    line[at] = damping * 0.5f * (line[at] + next);
  }
}

void AddMallet(AudioBuffer& out, float start_s, float freq_hz, float gain, float pan) {
  DampedSine body = DampedSine::Make(freq_hz, 0.2f, 1.0f);
  DampedSine shine = DampedSine::Make(freq_hz * 3.93f, 1.0f / 28.0f, 0.35f);
  const PanGains gains = PanGains::Of(pan);
  const std::size_t first = FrameAt(start_s);
  const std::size_t count = FrameAt(0.9f);
  const std::size_t attack = FrameAt(0.003f);
  for (std::size_t i = 0; i < count; ++i) {
    const float a = i < attack ? static_cast<float>(i) / attack : 1.0f;
    out.Add(first + i, (body.Next() + shine.Next()) * a * gain, gains);
  }
}

void AddBubble(AudioBuffer& out, float start_s, float freq_hz, float duration_s, float gain,
               float pan) {
  const PanGains gains = PanGains::Of(pan);
  const std::size_t first = FrameAt(start_s);
  const std::size_t count = FrameAt(duration_s);
  float phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float k = t / duration_s;
    const float freq = freq_hz * (1.0f + 1.6f * k * k + 0.4f * k);
    const float env = std::min(1.0f, t / 0.003f) * std::exp(-5.0f * k);
    out.Add(first + i, std::sin(kTwoPi * phase) * env * gain, gains);
    phase = std::fmod(phase + freq / kSampleRate, 1.0f);
  }
}

void AddNoise(AudioBuffer& out, const NoiseDesc& noise) {
  NoiseSource source{noise.seed | 1u};
  const std::size_t first = FrameAt(noise.start_s);
  const std::size_t count = FrameAt(noise.env.Length_s(noise.hold_s));
  const float q = 1.0f - std::clamp(noise.resonance, 0.0f, 0.98f);
  const PanGains gains = PanGains::Of(noise.pan);
  float low = 0, band = 0, f = 0, level = 0;  // state-variable filter
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kControlFrames == 0) {
      const float t = static_cast<float>(i) / kSampleRate;
      const float k = std::min(1.0f, t / std::max(noise.hold_s, 1e-4f));
      const float centre = noise.fromHz * std::pow(noise.toHz / noise.fromHz, k);
      f = 2.0f * std::sin(kPi * std::min(centre, kSampleRate * 0.2f) / kSampleRate);
      level = noise.env.Level(t, noise.hold_s) * noise.gain;
    }
    low += f * band;
    const float high = source.Next() - low - q * band;
    band += f * high;
    out.Add(first + i, band * level, gains);
  }
}

void AddKick(AudioBuffer& out, float start_s, float gain) {
  const std::size_t first = FrameAt(start_s);
  const std::size_t count = FrameAt(0.35f);
  float phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float freq = 48.0f + 90.0f * std::exp(-t * 30.0f);
    const float env = std::min(1.0f, t / 0.002f) * std::exp(-t * 9.0f);
    out.Add(first + i, std::sin(kTwoPi * phase) * env * gain, PanGains{});
    phase = std::fmod(phase + freq / kSampleRate, 1.0f);
  }
}
