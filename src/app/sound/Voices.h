#pragma once
// The instrument voices the game's sounds are built from. Each makes one note or one
// event; all are deterministic (noise uses a fixed seed passed in), so every run
// synthesises the same clips. A note can be added into a buffer whole (AddNote, AddTone,
// ...) or made a stretch at a time as music plays (RenderNote): each stretch goes on
// where the last ended, so a note made in stretches has the same samples as one made at
// once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "app/sound/AudioBuffer.h"

// Attack-decay-sustain-release amplitude shape; `hold_s` is how long the note is held.
struct Envelope {
  float attack_s = 0.005f;
  float decay_s = 0.2f;
  float sustain = 0.0f;   // level held after the decay, 0..1
  float release_s = 0.05f;

  float Level(float t_s, float hold_s) const;
  float Length_s(float hold_s) const { return hold_s + release_s; }
};

enum class EWave { Sine, Triangle, Square, Saw };

// One oscillator note, optionally gliding in pitch and softened by a low-pass filter.
struct ToneDesc {
  float start_s = 0;
  float hold_s = 0.2f;        // time before the release starts
  float freq_hz = 440;
  float freqEnd_hz = 0;       // glide target over the hold; 0 = steady pitch
  EWave wave = EWave::Sine;
  Envelope env{};
  float gain = 0.5f;
  float pan = 0;              // -1 left .. +1 right
  float vibrato = 0;          // depth as a fraction of the pitch (0.005 = half a percent)
  float vibratoRate_hz = 5;
  float lowpass_hz = 0;       // 0 = unfiltered
};

// Filtered noise whose band-pass centre sweeps from `fromHz` to `toHz`.
struct NoiseDesc {
  float start_s = 0;
  float hold_s = 0.1f;
  Envelope env{};
  float fromHz = 2000;
  float toHz = 2000;
  float resonance = 0.7f;  // 0..1; higher is narrower
  float gain = 0.3f;
  float pan = 0;
  uint32_t seed = 1;
};

// Where a note sits in its clip and how far it has been made.
struct NoteSpan {
  std::size_t first = 0;   // the clip frame it starts at
  std::size_t frames = 0;  // its length
  std::size_t made = 0;    // frames made so far
};

// A sine that decays exponentially, stepped by one complex multiplication per frame
// instead of a sine and an exponential: bells and mallets have many such partials.
struct DampedSine {
  double re = 0, im = 0, stepRe = 1, stepIm = 0;
  static DampedSine Make(float freq_hz, float timeConstant_s, float amplitude);
  float Next() {
    const float out = static_cast<float>(re);
    const double r = re * stepRe - im * stepIm;
    im = re * stepIm + im * stepRe;
    re = r;
    return out;
  }
};

struct ToneNote : NoteSpan {
  explicit ToneNote(const ToneDesc& desc);
  void Render(float* stereo, std::size_t count);

  ToneDesc desc;
  float glideTo, alpha;
  PanGains gains;
  float phase = 0, filtered = 0, level = 0, step = 0;
};

// Three tones of one shape struck together (a chord), each with its own pitch and place:
// the same samples as three ToneNotes added one after another, made side by side.
struct ChordNote : NoteSpan {
  ChordNote(const ToneDesc& shape, const std::array<float, 3>& freqs_hz, const std::array<float, 3>& pans);
  void Render(float* stereo, std::size_t count);

  std::array<ToneNote, 3> tones;

 private:
  static ToneDesc Voice(ToneDesc shape, float freq_hz, float pan);
};

// A struck bell or glass: inharmonic partials, each decaying exponentially.
struct BellNote : NoteSpan {
  BellNote(float start_s, float freq_hz, float decay_s, float gain, float pan);
  void Render(float* stereo, std::size_t count);

  DampedSine partials[5];
  int partialCount = 0;
  PanGains gains;
  std::size_t attack;
  float gain;
};

// A plucked string (Karplus-Strong); `brightness` 0..1 sets how fast the tone darkens.
struct PluckNote : NoteSpan {
  PluckNote(float start_s, float freq_hz, float duration_s, float gain, float pan, float brightness);
  void Render(float* stereo, std::size_t count);

  std::vector<float> line;  // one period of the string
  std::size_t at = 0;       // made % line.size()
  float damping, gain;
  PanGains gains;
  std::size_t fade;
};

// A mallet note (marimba-like): a sine with a short bright overtone.
struct MalletNote : NoteSpan {
  MalletNote(float start_s, float freq_hz, float gain, float pan);
  void Render(float* stereo, std::size_t count);

  DampedSine body, shine;
  PanGains gains;
  std::size_t attack;
  float gain;
};

// One liquid bubble: a sine whose pitch rises as it decays (how a bubble sounds).
struct BubbleNote : NoteSpan {
  BubbleNote(float start_s, float freq_hz, float duration_s, float gain, float pan);
  void Render(float* stereo, std::size_t count);

  float freq_hz, duration_s, gain;
  PanGains gains;
  float phase = 0;
};

struct NoiseNote : NoteSpan {
  explicit NoiseNote(const NoiseDesc& desc);
  void Render(float* stereo, std::size_t count);

  NoiseDesc desc;
  uint32_t state;  // the noise generator's
  float q;
  PanGains gains;
  float low = 0, band = 0, f = 0, level = 0;  // state-variable filter
};

// A soft kick drum: a sine dropping quickly in pitch.
struct KickNote : NoteSpan {
  KickNote(float start_s, float gain);
  void Render(float* stereo, std::size_t count);

  float gain;
  float phase = 0;
};

using Note = std::variant<ToneNote, ChordNote, BellNote, PluckNote, MalletNote, BubbleNote, NoiseNote, KickNote>;

NoteSpan& SpanOf(Note& note);
// Adds the note's next `count` frames (at most what is left of it) into `stereo`.
void RenderNote(Note& note, float* stereo, std::size_t count);
// Adds the whole note at its place; past the end it wraps when the buffer does, else it is cut.
void AddNote(AudioBuffer& out, Note note);

inline void AddTone(AudioBuffer& out, const ToneDesc& tone) { AddNote(out, ToneNote(tone)); }
inline void AddBell(AudioBuffer& out, float start_s, float freq_hz, float decay_s, float gain, float pan) {
  AddNote(out, BellNote(start_s, freq_hz, decay_s, gain, pan));
}
inline void AddPluck(AudioBuffer& out, float start_s, float freq_hz, float duration_s, float gain, float pan,
                     float brightness) {
  AddNote(out, PluckNote(start_s, freq_hz, duration_s, gain, pan, brightness));
}
inline void AddMallet(AudioBuffer& out, float start_s, float freq_hz, float gain, float pan) {
  AddNote(out, MalletNote(start_s, freq_hz, gain, pan));
}
inline void AddBubble(AudioBuffer& out, float start_s, float freq_hz, float duration_s, float gain, float pan) {
  AddNote(out, BubbleNote(start_s, freq_hz, duration_s, gain, pan));
}
inline void AddNoise(AudioBuffer& out, const NoiseDesc& noise) { AddNote(out, NoiseNote(noise)); }
inline void AddKick(AudioBuffer& out, float start_s, float gain) { AddNote(out, KickNote(start_s, gain)); }

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);
