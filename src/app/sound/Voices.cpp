/*
 * Turns note descriptions into samples, a stretch at a time. A note's constructor fixes its span
 * (first frame, length) and its starting state; Render adds the next frames onto interleaved
 * stereo and keeps phases, filters and delay lines for the following call. Render reads `made` as
 * its starting frame but leaves it alone: RenderNote limits the count and then advances it. Time
 * is counted from the note's own start, so cutting a note into blocks does not change its samples.
 * AddNote places a whole note in a buffer, wrapping it round a loop.
 */
#include "app/sound/Voices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Rounds to the nearest frame; a negative time becomes frame 0, as the result is unsigned.
std::size_t FrameAt(float t_s) {
  return static_cast<std::size_t>(std::max(0.0f, t_s) * kSampleRate + 0.5f);
}

// Band-limited step correction for the square and saw waves (PolyBLEP), so that high
// notes do not alias into harsh whistles.
float PolyBlep(float phase, float step) {
  // The correction runs from -1 just after the wrap to 0 one step later, and below from 0 one step
  // before the wrap up to 1 at it. A step of 0 enters neither branch, so nothing is divided by
  // zero.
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

template <EWave kWave>
float Wave(float phase, float step) {
  if constexpr (kWave == EWave::Sine) {
    return std::sin(kTwoPi * phase);
  } else if constexpr (kWave == EWave::Triangle) {
    // -1 at phase 0, 1 at phase 0.5.
    return 1.0f - 4.0f * std::fabs(phase - 0.5f);
  } else if constexpr (kWave == EWave::Saw) {
    return 2.0f * phase - 1.0f - PolyBlep(phase, step);
  } else {
    // A square has two edges per cycle: up at phase 0 and down at 0.5. Shifting by half a cycle
    // moves the falling edge to the wrap, where PolyBlep can smooth it with the opposite sign.
    const float shifted = std::fmod(phase + 0.5f, 1.0f);
    return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(shifted, step);
  }
}

// Small xorshift generator: noise that is the same on every run.
float NextNoise(uint32_t& state) {
  // The state must not be 0, which these shifts would keep at 0 for good; callers set the lowest
  // bit of their seed.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Adds to what is there, so notes mix; the buffer must hold silence or earlier notes beforehand.
void Put(float* stereo, std::size_t k, float value, PanGains gains) {
  stereo[k * 2] += value * gains.left;
  stereo[k * 2 + 1] += value * gains.right;
}

constexpr std::size_t kControlFrames = 16;

// Frames [made, made + count) of `N` tones that start together and last as long, added in
// their order at each frame: the same sums as one tone after another, but their filters'
// chains run side by side. One wave shape per instance, so that it is not chosen per frame.
template <EWave kWave, std::size_t N>
void RenderTones(ToneNote* notes, std::size_t made, float* stereo, std::size_t count) {
  // Locals, not the notes' fields: the output could alias those, which would keep them in memory.
  float phase[N], filtered[N], level[N], step[N], alpha[N];
  PanGains gains[N];
  for (std::size_t v = 0; v < N; ++v) {
    phase[v] = notes[v].phase, filtered[v] = notes[v].filtered, level[v] = notes[v].level, step[v] = notes[v].step;
    alpha[v] = notes[v].alpha, gains[v] = notes[v].gains;
  }
  std::size_t i = made;
  for (std::size_t k = 0; k < count; ++k, ++i) {
    // `i` counts from the note's start, not the block's. A block that begins at frame 20 goes on
    // with the step and level set at frame 16 until frame 32, which is why both are stored back in
    // the note.
    if (i % kControlFrames == 0) {  // pitch and loudness move slowly: update them at control rate
      const float t = static_cast<float>(i) / kSampleRate;
      for (std::size_t v = 0; v < N; ++v) {
        const ToneDesc& tone = notes[v].desc;
        // Runs from 0 to 1 over the hold, then stays at 1 during the release. The glide is even in
        // musical intervals: halfway from 400 to 800 Hz it is at about 566 Hz, not 600.
        const float along = std::min(1.0f, t / std::max(tone.hold_s, 1e-4f));
        // A steady pitch skips the power (1 to any power is exactly 1), a note without
        // vibrato its sine (1 + 0 * sine is exactly 1): the same samples, made sooner.
        const float glide = notes[v].glideTo == tone.freq_hz
                                ? tone.freq_hz
                                : tone.freq_hz * std::pow(notes[v].glideTo / tone.freq_hz, along);
        const float wobble =
            tone.vibrato == 0 ? 1.0f : 1.0f + tone.vibrato * std::sin(kTwoPi * tone.vibratoRate_hz * t);
        step[v] = glide * wobble / kSampleRate;
        level[v] = tone.env.Level(t, tone.hold_s) * tone.gain;
      }
    }
    for (std::size_t v = 0; v < N; ++v) {
      // One-pole low-pass; an alpha of 1 lets the wave through as it is.
      filtered[v] += alpha[v] * (Wave<kWave>(phase[v], step[v]) - filtered[v]);
      Put(stereo, k, filtered[v] * level[v], gains[v]);
      phase[v] += step[v];
      // One subtraction is enough as long as the pitch stays below the sample rate, since the step
      // is then under one cycle.
      phase[v] -= phase[v] >= 1.0f ? 1.0f : 0.0f;
    }
  }
  for (std::size_t v = 0; v < N; ++v) {
    notes[v].phase = phase[v], notes[v].filtered = filtered[v], notes[v].level = level[v], notes[v].step = step[v];
  }
}

// Picks the instance once per block; all N tones must share this wave.
template <std::size_t N>
void RenderTones(EWave wave, ToneNote* notes, std::size_t made, float* stereo, std::size_t count) {
  switch (wave) {
    case EWave::Sine: RenderTones<EWave::Sine, N>(notes, made, stereo, count); break;
    case EWave::Triangle: RenderTones<EWave::Triangle, N>(notes, made, stereo, count); break;
    case EWave::Square: RenderTones<EWave::Square, N>(notes, made, stereo, count); break;
    case EWave::Saw: RenderTones<EWave::Saw, N>(notes, made, stereo, count); break;
  }
}

}  // namespace

float Envelope::Level(float t_s, float hold_s) const {
  if (t_s < 0) {
    return 0;
  }
  // A straight rise to 1, then an exponential fall towards `sustain`: after `decay_s` about 2% of
  // the gap is left. With no attack the first branch is never taken, so there is no division by
  // zero.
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
  // The release falls in a straight line from the level reached at the end of the hold, so a note
  // let go during its attack does not jump to full level first.
  return r >= 1.0f ? 0.0f : held(hold_s) * (1.0f - r);
}

// Equal temperament: 69 gives 440 Hz, and 12 more, 81, gives 880 Hz.
float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

DampedSine DampedSine::Make(float freq_hz, float timeConstant_s, float amplitude) {
  const double w = 2.0 * 3.141592653589793 * freq_hz / kSampleRate;
  // Together with the angle `w` this forms one factor per frame that turns the wave and shrinks
  // it; after `timeConstant_s` the amplitude is down to 1/e, about 37%.
  const double decay = std::exp(-1.0 / (timeConstant_s * kSampleRate));
  return {0.0, amplitude, decay * std::cos(w), decay * std::sin(w)};
}

// Without an end pitch `glideTo` is an exact copy of `freq_hz`, which the equality test in
// RenderTones relies on to skip the glide. Without a low-pass frequency alpha is 1.
ToneNote::ToneNote(const ToneDesc& tone)
    : NoteSpan{FrameAt(tone.start_s), FrameAt(tone.env.Length_s(tone.hold_s))},
      desc(tone),
      glideTo(tone.freqEnd_hz > 0 ? tone.freqEnd_hz : tone.freq_hz),
      alpha(tone.lowpass_hz > 0 ? 1.0f - std::exp(-kTwoPi * tone.lowpass_hz / kSampleRate) : 1.0f),
      gains(PanGains::Of(tone.pan)) {}

void ToneNote::Render(float* stereo, std::size_t count) { RenderTones<1>(desc.wave, this, made, stereo, count); }

// The span comes from the shape alone: the voices differ only in pitch and pan, so they start and
// end together. Progress is kept in the chord's own `made`; that of the three tones is not used.
ChordNote::ChordNote(const ToneDesc& shape, const std::array<float, 3>& freqs_hz, const std::array<float, 3>& pans)
    : NoteSpan{ToneNote(shape).first, ToneNote(shape).frames},
      tones{ToneNote(Voice(shape, freqs_hz[0], pans[0])), ToneNote(Voice(shape, freqs_hz[1], pans[1])),
            ToneNote(Voice(shape, freqs_hz[2], pans[2]))} {}

ToneDesc ChordNote::Voice(ToneDesc shape, float freq_hz, float pan) {
  shape.freq_hz = freq_hz;
  shape.pan = pan;
  return shape;
}

void ChordNote::Render(float* stereo, std::size_t count) {
  RenderTones<3>(tones[0].desc.wave, tones.data(), made, stereo, count);
}

BellNote::BellNote(float start_s, float freq_hz, float decay_s, float noteGain, float pan)
    : NoteSpan{FrameAt(start_s), FrameAt(decay_s * 1.6f)}, gains(PanGains::Of(pan)), attack(FrameAt(0.002f)), gain(noteGain) {
  // Partial ratios and weights of a small glass bell; higher partials fade faster.
  static constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
  static constexpr float kWeight[] = {1.0f, 0.45f, 0.3f, 0.14f, 0.08f};
  for (int p = 0; p < 5; ++p) {
    // Partials near or above half the sample rate would alias, so they are left out and the rest
    // are packed at the front of the array.
    if (freq_hz * kRatio[p] < kSampleRate * 0.45f) {
      // With a `decay_s` of 0.5 the time constants run from 0.25 s for the first partial down to
      // 0.05 s for the fifth.
      partials[partialCount++] = DampedSine::Make(freq_hz * kRatio[p], decay_s / (2.0f * (1.0f + p)), kWeight[p]);
    }
  }
}

void BellNote::Render(float* stereo, std::size_t count) {
  const float loudness = gain;
  const PanGains pan = gains;
  std::size_t i = made;
  for (std::size_t k = 0; k < count; ++k, ++i) {
    float v = 0;
    for (int p = 0; p < partialCount; ++p) {
      v += partials[p].Next();
    }
    const float a = i < attack ? static_cast<float>(i) / attack : 1.0f;
    Put(stereo, k, v * a * loudness * 0.5f, pan);
  }
}

// A plucked string as a ring of noise, one period long, that is softened on each trip round. Its
// length sets the pitch and is at least 2, so that a sample always has a separate neighbour.
// Brightness 0 to 1 maps to a loss factor of 0.990 to 0.9995; 0.8 gives 0.9976.
PluckNote::PluckNote(float start_s, float freq_hz, float duration_s, float noteGain, float pan, float brightness)
    : NoteSpan{FrameAt(start_s), FrameAt(duration_s)},
      line(std::max<std::size_t>(2, static_cast<std::size_t>(kSampleRate / freq_hz))),
      damping(0.990f + 0.0095f * std::clamp(brightness, 0.0f, 1.0f)),
      gain(noteGain),
      gains(PanGains::Of(pan)),
      fade(FrameAt(0.02f)) {
  // Seeded from the pitch, so the same note gets the same burst each time.
  uint32_t noise = static_cast<uint32_t>(freq_hz * 977.0f) | 1u;
  float smooth = 0;
  for (float& s : line) {  // a softened noise burst excites the string
    smooth += 0.5f * (NextNoise(noise) - smooth);
    s = smooth;
  }
}

void PluckNote::Render(float* stereo, std::size_t count) {
  float* ring = line.data();
  const std::size_t period = line.size();
  const float loudness = gain, loss = damping;
  const PanGains pan = gains;
  std::size_t i = made, here = at;
  for (std::size_t k = 0; k < count; ++k, ++i) {
    const std::size_t after = here + 1 == period ? 0 : here + 1;
    const float next = ring[after];
    // Fades the last frames to avoid a click at the cut. The test adds instead of computing
    // `frames - fade`, which would wrap round for a note shorter than the fade.
    const float tail = i + fade > frames ? static_cast<float>(frames - i) / fade : 1.0f;
    Put(stereo, k, ring[here] * loudness * tail, pan);
    // Averaging with the next sample wears down high harmonics faster than low ones, so the tone
    // mellows as it fades.
    ring[here] = loss * 0.5f * (ring[here] + next);
    here = after;
  }
  at = here;
}

// The high `shine` is the strike and dies first: after 0.1 s it is at about 6% of its start, while
// the body still has about 61%.
MalletNote::MalletNote(float start_s, float freq_hz, float noteGain, float pan)
    : NoteSpan{FrameAt(start_s), FrameAt(0.9f)},
      body(DampedSine::Make(freq_hz, 0.2f, 1.0f)),
      shine(DampedSine::Make(freq_hz * 3.93f, 1.0f / 28.0f, 0.35f)),
      gains(PanGains::Of(pan)),
      attack(FrameAt(0.003f)),
      gain(noteGain) {}

void MalletNote::Render(float* stereo, std::size_t count) {
  const float loudness = gain;
  const PanGains pan = gains;
  std::size_t i = made;
  for (std::size_t k = 0; k < count; ++k, ++i) {
    const float a = i < attack ? static_cast<float>(i) / attack : 1.0f;
    const float b = body.Next();
    Put(stereo, k, (b + shine.Next()) * a * loudness, pan);
  }
}

BubbleNote::BubbleNote(float start_s, float noteFreq_hz, float noteDuration_s, float noteGain, float pan)
    : NoteSpan{FrameAt(start_s), FrameAt(noteDuration_s)},
      freq_hz(noteFreq_hz),
      duration_s(noteDuration_s),
      gain(noteGain),
      gains(PanGains::Of(pan)) {}

void BubbleNote::Render(float* stereo, std::size_t count) {
  std::size_t i = made;
  for (std::size_t k = 0; k < count; ++k, ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float along = t / duration_s;
    // The pitch rises ever faster: 1 times `freq_hz` at the start, 1.6 times halfway, 3 times at
    // the end.
    const float freq = freq_hz * (1.0f + 1.6f * along * along + 0.4f * along);
    const float env = std::min(1.0f, t / 0.003f) * std::exp(-5.0f * along);
    Put(stereo, k, std::sin(kTwoPi * phase) * env * gain, gains);
    // Phase is summed frame by frame rather than computed from `t`, so the moving pitch causes no
    // jumps in the wave.
    phase = std::fmod(phase + freq / kSampleRate, 1.0f);
  }
}

NoiseNote::NoiseNote(const NoiseDesc& noise)
    : NoteSpan{FrameAt(noise.start_s), FrameAt(noise.env.Length_s(noise.hold_s))},
      desc(noise),
      state(noise.seed | 1u),
      q(1.0f - std::clamp(noise.resonance, 0.0f, 0.98f)),
      gains(PanGains::Of(noise.pan)) {}

void NoiseNote::Render(float* stereo, std::size_t count) {
  std::size_t i = made;
  for (std::size_t k = 0; k < count; ++k, ++i) {
    if (i % kControlFrames == 0) {
      const float t = static_cast<float>(i) / kSampleRate;
      const float along = std::min(1.0f, t / std::max(desc.hold_s, 1e-4f));
      const float centre = desc.fromHz * std::pow(desc.toHz / desc.fromHz, along);
      // The cap on the centre holds `f` to about 1.18, within the range where the filter below
      // stays stable for `q` up to 1.
      f = 2.0f * std::sin(kPi * std::min(centre, kSampleRate * 0.2f) / kSampleRate);
      level = desc.env.Level(t, desc.hold_s) * desc.gain;
    }
    // State-variable filter, heard at its band output. The order matters: `low` takes the previous
    // `band`, `high` the new `low`, and `band` the new `high`.
    low += f * band;
    const float high = NextNoise(state) - low - q * band;
    band += f * high;
    Put(stereo, k, band * level, gains);
  }
}

KickNote::KickNote(float start_s, float noteGain) : NoteSpan{FrameAt(start_s), FrameAt(0.35f)}, gain(noteGain) {}

void KickNote::Render(float* stereo, std::size_t count) {
  std::size_t i = made;
  for (std::size_t k = 0; k < count; ++k, ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // The pitch drops from 138 Hz towards 48 Hz and is near 52 Hz after 0.1 s, which gives the
    // thump.
    const float freq = 48.0f + 90.0f * std::exp(-t * 30.0f);
    const float env = std::min(1.0f, t / 0.002f) * std::exp(-t * 9.0f);
    Put(stereo, k, std::sin(kTwoPi * phase) * env * gain, PanGains{});
    phase = std::fmod(phase + freq / kSampleRate, 1.0f);
  }
}

// Each kind of note derives from NoteSpan. The reference points into `note` itself, so it must not
// be used after the note is moved or destroyed.
NoteSpan& SpanOf(Note& note) {
  return std::visit([](auto& n) -> NoteSpan& { return n; }, note);
}

void RenderNote(Note& note, float* stereo, std::size_t count) {
  std::visit(
      [&](auto& n) {
        // Callers may ask for more than is left, as when a note ends inside a block; the rest of
        // the block is then untouched.
        const std::size_t frames = std::min(count, n.frames - n.made);
        n.Render(stereo, frames);
        n.made += frames;
      },
      note);
}

void AddNote(AudioBuffer& out, Note note) {
  const std::size_t loop = out.Frames();
  NoteSpan& span = SpanOf(note);
  // For a loop of 1000 frames, a note of 250 starting at 900 puts 100 frames at the end, wraps to
  // 0 and adds the other 150 there. A note longer than the loop goes round again, and an empty
  // buffer gets nothing. `span` refers to the note, so it sees RenderNote advance `made`, which
  // ends the loop.
  std::size_t at = span.first;
  while (loop != 0 && span.made < span.frames) {
    if (at >= loop) {
      if (!out.wraps) return;  // cut at the clip's end
      at %= loop;
    }
    const std::size_t count = std::min(span.frames - span.made, loop - at);
    RenderNote(note, out.samples.data() + at * 2, count);
    at += count;
  }
}
