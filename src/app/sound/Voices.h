#pragma once
// The instrument voices the game's sounds are built from. Each adds one note or one
// event into a buffer at a start time; all are deterministic (noise uses a fixed seed
// passed in), so every run synthesises the same clips.

#include <cstdint>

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

void AddTone(AudioBuffer& out, const ToneDesc& tone);

// A struck bell or glass: inharmonic partials, each decaying exponentially.
void AddBell(AudioBuffer& out, float start_s, float freq_hz, float decay_s, float gain, float pan);

// A plucked string (Karplus-Strong); `brightness` 0..1 sets how fast the tone darkens.
void AddPluck(AudioBuffer& out, float start_s, float freq_hz, float duration_s, float gain,
              float pan, float brightness);

// A mallet note (marimba-like): a sine with a short bright overtone.
void AddMallet(AudioBuffer& out, float start_s, float freq_hz, float gain, float pan);

// One liquid bubble: a sine whose pitch rises as it decays (how a bubble sounds).
void AddBubble(AudioBuffer& out, float start_s, float freq_hz, float duration_s, float gain,
               float pan);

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

void AddNoise(AudioBuffer& out, const NoiseDesc& noise);

// A soft kick drum: a sine dropping quickly in pitch.
void AddKick(AudioBuffer& out, float start_s, float gain);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);
