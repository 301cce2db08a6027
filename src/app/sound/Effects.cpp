// The effect clips. Each recipe is short and soft-edged: a casual game plays these many
// times an hour, so nothing is shrill, and every clip ends in silence.
#include <cmath>
#include <functional>

#include "app/sound/Reverb.h"
#include "app/sound/SoundBank.h"
#include "app/sound/Voices.h"

namespace {

// A soft "pop" of a button: a short pitch drop with a tiny click of noise.
AudioBuffer Button() {
  AudioBuffer b = AudioBuffer::Silence(0.16f);
  AddTone(b, {.hold_s = 0.03f, .freq_hz = 880, .freqEnd_hz = 520, .wave = EWave::Sine,
              .env = {.attack_s = 0.002f, .decay_s = 0.04f, .release_s = 0.06f}, .gain = 0.7f});
  AddNoise(b, {.hold_s = 0.01f, .env = {.attack_s = 0.001f, .decay_s = 0.01f, .release_s = 0.01f},
               .fromHz = 4000, .toHz = 3000, .gain = 0.15f, .seed = 7});
  return b;
}

// Two bright bell notes a fifth and a fourth apart, the familiar "coin" shape.
AudioBuffer Coin() {
  AudioBuffer b = AudioBuffer::Silence(0.7f);
  AddBell(b, 0.0f, NoteHz(83), 0.18f, 0.55f, -0.1f);  // B5
  AddBell(b, 0.075f, NoteHz(88), 0.35f, 0.7f, 0.1f);  // E6
  ApplyReverb(b, {.mix = 0.15f, .roomSize = 0.7f});
  return b;
}

// Lifting a tube: a light glass tick rising a little.
AudioBuffer Pick() {
  AudioBuffer b = AudioBuffer::Silence(0.35f);
  AddTone(b, {.hold_s = 0.05f, .freq_hz = 620, .freqEnd_hz = 900, .wave = EWave::Triangle,
              .env = {.attack_s = 0.003f, .decay_s = 0.05f, .release_s = 0.05f}, .gain = 0.35f,
              .lowpass_hz = 3000});
  AddBell(b, 0.01f, NoteHz(93), 0.1f, 0.25f, 0.0f);
  ApplyReverb(b, {.mix = 0.12f});
  return b;
}

// Setting a tube back down: a soft low tap on glass.
AudioBuffer Put() {
  AudioBuffer b = AudioBuffer::Silence(0.35f);
  AddTone(b, {.hold_s = 0.04f, .freq_hz = 520, .freqEnd_hz = 330, .wave = EWave::Triangle,
              .env = {.attack_s = 0.002f, .decay_s = 0.05f, .release_s = 0.05f}, .gain = 0.4f,
              .lowpass_hz = 2200});
  AddBell(b, 0.0f, NoteHz(86), 0.07f, 0.18f, 0.0f);
  ApplyReverb(b, {.mix = 0.1f});
  return b;
}

// Pouring liquid: a stream of bubbles over a soft noise bed, as long as a pour of
// `layers` layers lasts (0.5, 0.65 or 0.8 s).
AudioBuffer Water(int layers) {
  const float length_s = 0.35f + 0.15f * layers;
  AudioBuffer b = AudioBuffer::Silence(length_s + 0.25f);
  AddNoise(b, {.hold_s = length_s, .env = {.attack_s = 0.05f, .decay_s = 1.0f, .sustain = 0.7f,
                                             .release_s = 0.15f},
               .fromHz = 700, .toHz = 1300, .resonance = 0.5f, .gain = 0.12f,
               .seed = static_cast<uint32_t>(11 + layers)});
  uint32_t dice = 1234u + static_cast<uint32_t>(layers) * 77u;
  float t = 0.02f;
  while (t < length_s) {
    dice = dice * 1664525u + 1013904223u;
    const float r = static_cast<float>(dice >> 8) / 16777216.0f;
    const float freq = 380.0f + 520.0f * r + 200.0f * t / length_s;  // rising as the glass fills
    AddBubble(b, t, freq, 0.045f + 0.03f * r, 0.32f, r * 1.2f - 0.6f);
    t += 0.028f + 0.05f * r;
  }
  ApplyReverb(b, {.mix = 0.18f, .roomSize = 0.6f});
  return b;
}

// A tube completes: a short rising chime arpeggio; the four variants use different
// chords so that a run of completions does not repeat one sound.
AudioBuffer Completion(int variant) {
  static constexpr int kChords[4][3] = {{72, 76, 79}, {74, 77, 81}, {76, 79, 83}, {77, 81, 84}};
  AudioBuffer b = AudioBuffer::Silence(1.3f);
  for (int i = 0; i < 3; ++i) {
    AddBell(b, 0.07f * i, NoteHz(static_cast<float>(kChords[variant][i])), 0.45f, 0.5f,
            -0.3f + 0.3f * i);
  }
  AddMallet(b, 0.0f, NoteHz(static_cast<float>(kChords[variant][0] - 12)), 0.25f, 0.0f);
  ApplyReverb(b, {.mix = 0.25f, .roomSize = 0.8f});
  return b;
}

// The level is won: a bright major fanfare, mallets over a held chord.
AudioBuffer Win() {
  AudioBuffer b = AudioBuffer::Silence(2.6f);
  static constexpr int kMelody[] = {72, 76, 79, 84, 79, 84, 88};
  static constexpr float kAt[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.5f, 0.6f, 0.75f};
  for (int i = 0; i < 7; ++i) {
    AddMallet(b, kAt[i], NoteHz(static_cast<float>(kMelody[i])), 0.45f, -0.4f + 0.12f * i);
    AddBell(b, kAt[i], NoteHz(static_cast<float>(kMelody[i] + 12)), 0.2f, 0.12f, 0.0f);
  }
  for (int note : {60, 64, 67, 72}) {
    AddTone(b, {.start_s = 0.75f, .hold_s = 0.9f, .freq_hz = NoteHz(static_cast<float>(note)),
                .wave = EWave::Triangle, .env = {.attack_s = 0.02f, .decay_s = 0.8f, .sustain = 0.4f,
                                                  .release_s = 0.6f},
                .gain = 0.12f, .vibrato = 0.004f, .lowpass_hz = 2500});
  }
  ApplyReverb(b, {.mix = 0.3f, .roomSize = 0.85f});
  return b;
}

// A reward bar moving: a soft airy swish upward.
AudioBuffer Move() {
  AudioBuffer b = AudioBuffer::Silence(0.45f);
  AddNoise(b, {.hold_s = 0.25f, .env = {.attack_s = 0.08f, .decay_s = 0.3f, .sustain = 0.5f,
                                          .release_s = 0.1f},
               .fromHz = 500, .toHz = 3500, .resonance = 0.75f, .gain = 0.35f, .seed = 21});
  return b;
}

// A reward step reached: one clear bell.
AudioBuffer Ding() {
  AudioBuffer b = AudioBuffer::Silence(1.0f);
  AddBell(b, 0.0f, NoteHz(88), 0.4f, 0.7f, 0.0f);
  ApplyReverb(b, {.mix = 0.2f});
  return b;
}

// A chest opening: a wooden knock, the lid's creak, then a sparkle.
AudioBuffer OpenChest() {
  AudioBuffer b = AudioBuffer::Silence(1.6f);
  AddTone(b, {.hold_s = 0.05f, .freq_hz = 180, .freqEnd_hz = 120, .wave = EWave::Triangle,
              .env = {.attack_s = 0.002f, .decay_s = 0.08f, .release_s = 0.08f}, .gain = 0.7f,
              .lowpass_hz = 900});
  AddTone(b, {.start_s = 0.08f, .hold_s = 0.22f, .freq_hz = 210, .freqEnd_hz = 300,
              .wave = EWave::Saw, .env = {.attack_s = 0.03f, .decay_s = 0.2f, .sustain = 0.5f,
                                          .release_s = 0.05f},
              .gain = 0.12f, .vibrato = 0.03f, .vibratoRate_hz = 28, .lowpass_hz = 1200});
  for (int i = 0; i < 6; ++i) {
    AddBell(b, 0.32f + 0.055f * i, NoteHz(static_cast<float>(84 + (i % 3) * 4 + (i / 3) * 12)),
            0.3f, 0.3f, -0.5f + 0.2f * i);
  }
  ApplyReverb(b, {.mix = 0.25f, .roomSize = 0.8f});
  return b;
}

// A new skin on offer: a shimmering rising arpeggio over a warm chord.
AudioBuffer Reward() {
  AudioBuffer b = AudioBuffer::Silence(2.2f);
  static constexpr int kNotes[] = {67, 71, 74, 79, 83, 86, 91};
  for (int i = 0; i < 7; ++i) {
    AddBell(b, 0.06f * i, NoteHz(static_cast<float>(kNotes[i])), 0.5f, 0.35f, -0.6f + 0.2f * i);
  }
  for (int note : {55, 59, 62}) {
    AddTone(b, {.hold_s = 0.8f, .freq_hz = NoteHz(static_cast<float>(note)), .wave = EWave::Triangle,
                .env = {.attack_s = 0.15f, .decay_s = 0.6f, .sustain = 0.5f, .release_s = 0.7f},
                .gain = 0.12f, .vibrato = 0.005f, .lowpass_hz = 2000});
  }
  ApplyReverb(b, {.mix = 0.35f, .roomSize = 0.88f});
  return b;
}

struct Recipe {
  const char* name;
  float peak;  // loudest sample after normalising: small sounds stay small
  std::function<AudioBuffer()> make;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"ws_Btn", 0.45f, Button},
      {"ws_Coin", 0.60f, Coin},
      {"ws_Open_Chest", 0.65f, OpenChest},
      {"ws_Pick", 0.45f, Pick},
      {"ws_Put", 0.45f, Put},
      {"ws_water_1", 0.55f, [] { return Water(1); }},
      {"ws_water_2", 0.55f, [] { return Water(2); }},
      {"ws_water_3", 0.55f, [] { return Water(3); }},
      {"ws_mSound_1", 0.60f, [] { return Completion(0); }},
      {"ws_mSound_2", 0.60f, [] { return Completion(1); }},
      {"ws_mSound_3", 0.60f, [] { return Completion(2); }},
      {"ws_mSound_4", 0.60f, [] { return Completion(3); }},
      {"ws_Win", 0.70f, Win},
      {"ws_sMove", 0.45f, Move},
      {"ws_sDing", 0.55f, Ding},
      {"ws_reward", 0.65f, Reward},
  };
  return recipes;
}

}  // namespace

std::vector<std::string> EffectNames() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) {
    names.emplace_back(r.name);
  }
  return names;
}

std::vector<NamedClip> SynthesiseEffects() {
  std::vector<NamedClip> clips;
  clips.reserve(Recipes().size());
  for (const Recipe& r : Recipes()) {
    AudioBuffer buffer = r.make();
    Normalize(buffer, r.peak);
    FadeEdges(buffer, 0.004f);
    clips.push_back({r.name, std::move(buffer)});
  }
  return clips;
}
