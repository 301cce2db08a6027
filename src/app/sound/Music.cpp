// The background music "ws_BGM": 28 bars in F major at 100 beats per minute (67.2 s),
// a seamless loop. Four sections keep it from tiring: a mallet theme (A), a brighter
// answer on plucked strings with soft drums (B), the theme again an octave up on bells
// with the drums (A'), and a sparse bridge of arpeggios only (D) that leads back to A.
#include <array>
#include <vector>

#include "app/sound/Reverb.h"
#include "app/sound/SoundBank.h"
#include "app/sound/Voices.h"

namespace {

constexpr float kBeat_s = 0.6f;
constexpr float kBar_s = 4 * kBeat_s;
constexpr float kEighth_s = kBeat_s / 2;
constexpr int kRest = 0;

using BarMelody = std::array<int, 8>;  // MIDI notes per eighth, kRest for silence

enum class ESection { Theme, Answer, ThemeHigh, Bridge };

struct Bar {
  int root;           // MIDI note of the chord root (octave 3)
  bool minor;
  ESection section;
  BarMelody melody;
};

// The melodies are written out by hand; the chords under them are one per bar.
const std::vector<Bar>& Score() {
  static const std::vector<Bar> score = [] {
    std::vector<Bar> bars;
    const BarMelody theme[8] = {
        {69, kRest, 72, kRest, 77, kRest, 76, 72}, {74, kRest, kRest, 77, kRest, 76, 74, kRest},
        {74, kRest, 72, kRest, 70, kRest, 69, kRest}, {67, kRest, 69, kRest, 72, kRest, kRest, kRest},
        {69, kRest, 72, kRest, 77, kRest, 79, kRest}, {81, kRest, 79, 76, kRest, 72, kRest, kRest},
        {74, kRest, 77, kRest, 74, kRest, 72, kRest}, {76, kRest, 74, kRest, 72, kRest, kRest, kRest}};
    const int themeRoots[8] = {53, 50, 58, 48, 53, 57, 58, 48};  // F Dm Bb C F Am Bb C
    const bool themeMinor[8] = {false, true, false, false, false, true, false, false};
    const BarMelody answer[8] = {
        {77, kRest, 74, kRest, 77, kRest, 79, kRest}, {76, kRest, 72, kRest, 67, kRest, 72, kRest},
        {76, kRest, kRest, 72, kRest, 69, kRest, 72}, {74, kRest, kRest, kRest, 77, kRest, 74, kRest},
        {70, kRest, 74, kRest, 79, kRest, 77, kRest}, {76, kRest, 72, kRest, 74, kRest, 76, kRest},
        {77, kRest, kRest, kRest, 72, kRest, 69, kRest}, {65, kRest, kRest, kRest, kRest, kRest, kRest, kRest}};
    const int answerRoots[8] = {58, 48, 57, 50, 55, 48, 53, 53};  // Bb C Am Dm Gm C F F
    const bool answerMinor[8] = {false, false, true, true, true, false, false, false};
    for (int i = 0; i < 8; ++i) {
      bars.push_back({themeRoots[i], themeMinor[i], ESection::Theme, theme[i]});
    }
    for (int i = 0; i < 8; ++i) {
      bars.push_back({answerRoots[i], answerMinor[i], ESection::Answer, answer[i]});
    }
    for (int i = 0; i < 8; ++i) {
      bars.push_back({themeRoots[i], themeMinor[i], ESection::ThemeHigh, theme[i]});
    }
    const int bridgeRoots[4] = {50, 58, 53, 48};  // Dm Bb F C
    const bool bridgeMinor[4] = {true, false, false, false};
    for (int i = 0; i < 4; ++i) {
      bars.push_back({bridgeRoots[i], bridgeMinor[i], ESection::Bridge, {}});
    }
    return bars;
  }();
  return score;
}

std::array<int, 3> Triad(const Bar& bar) {
  return {bar.root, bar.root + (bar.minor ? 3 : 4), bar.root + 7};
}

void AddPad(AudioBuffer& out, const Bar& bar, float at_s) {
  const float gain = bar.section == ESection::Bridge ? 0.05f : 0.045f;
  for (int note : Triad(bar)) {
    AddTone(out, {.start_s = at_s, .hold_s = kBar_s - 0.1f, .freq_hz = NoteHz(static_cast<float>(note + 12)),
                  .wave = EWave::Triangle,
                  .env = {.attack_s = 0.35f, .decay_s = 1.5f, .sustain = 0.7f, .release_s = 0.5f},
                  .gain = gain, .pan = static_cast<float>(note % 3 - 1) * 0.4f, .vibrato = 0.003f,
                  .vibratoRate_hz = 4.5f, .lowpass_hz = 1400});
  }
}

void AddBass(AudioBuffer& out, const Bar& bar, float at_s) {
  const int notes[4] = {bar.root - 12, bar.root - 12, bar.root - 5, bar.root - 12};
  const int beats = bar.section == ESection::Bridge ? 1 : 4;
  for (int beat = 0; beat < beats; beat += (bar.section == ESection::Theme ? 2 : 1)) {
    AddTone(out, {.start_s = at_s + beat * kBeat_s, .hold_s = kBeat_s * 0.7f,
                  .freq_hz = NoteHz(static_cast<float>(notes[beat])), .wave = EWave::Triangle,
                  .env = {.attack_s = 0.01f, .decay_s = 0.4f, .sustain = 0.5f, .release_s = 0.15f},
                  .gain = 0.22f, .lowpass_hz = 600});
  }
}

void AddArpeggio(AudioBuffer& out, const Bar& bar, float at_s) {
  const std::array<int, 3> triad = Triad(bar);
  static constexpr int kPattern[8] = {0, 1, 2, 1, 3, 2, 1, 2};
  const float gain = bar.section == ESection::Bridge ? 0.2f : 0.11f;
  for (int i = 0; i < 8; ++i) {
    const int note = kPattern[i] == 3 ? triad[0] + 24 : triad[kPattern[i]] + 12;
    AddPluck(out, at_s + i * kEighth_s, NoteHz(static_cast<float>(note)), 0.9f, gain,
             i % 2 == 0 ? -0.45f : 0.45f, 0.45f);
  }
}

void AddMelody(AudioBuffer& out, const Bar& bar, float at_s) {
  for (int i = 0; i < 8; ++i) {
    const int note = bar.melody[i];
    if (note == kRest) {
      continue;
    }
    const float t = at_s + i * kEighth_s;
    switch (bar.section) {
      case ESection::Theme:
        AddMallet(out, t, NoteHz(static_cast<float>(note)), 0.26f, 0.1f);
        break;
      case ESection::Answer:
        AddPluck(out, t, NoteHz(static_cast<float>(note)), 1.2f, 0.3f, 0.15f, 0.8f);
        break;
      case ESection::ThemeHigh:
        AddBell(out, t, NoteHz(static_cast<float>(note + 12)), 0.5f, 0.16f, -0.1f);
        AddMallet(out, t, NoteHz(static_cast<float>(note)), 0.18f, 0.1f);
        break;
      case ESection::Bridge:
        break;
    }
  }
}

void AddDrums(AudioBuffer& out, const Bar& bar, float at_s, uint32_t seed) {
  if (bar.section == ESection::Bridge) {
    return;
  }
  const bool full = bar.section != ESection::Theme;
  for (int beat = 0; beat < 4; beat += full ? 2 : 4) {
    AddKick(out, at_s + beat * kBeat_s, 0.32f);
  }
  if (!full) {
    return;
  }
  for (int i = 0; i < 8; ++i) {  // shaker on every eighth, accented off the beat
    AddNoise(out, {.start_s = at_s + i * kEighth_s, .hold_s = 0.02f,
                   .env = {.attack_s = 0.004f, .decay_s = 0.03f, .release_s = 0.03f},
                   .fromHz = 7000, .toHz = 6000, .resonance = 0.3f,
                   .gain = i % 2 == 1 ? 0.06f : 0.03f, .pan = 0.3f, .seed = seed + static_cast<uint32_t>(i)});
  }
}

}  // namespace

NamedClip SynthesiseMusic() {
  const std::vector<Bar>& score = Score();
  AudioBuffer out = AudioBuffer::Silence(kBar_s * static_cast<float>(score.size()), true);
  for (std::size_t i = 0; i < score.size(); ++i) {
    const float at_s = kBar_s * static_cast<float>(i);
    AddPad(out, score[i], at_s);
    AddBass(out, score[i], at_s);
    AddArpeggio(out, score[i], at_s);
    AddMelody(out, score[i], at_s);
    AddDrums(out, score[i], at_s, 100u + static_cast<uint32_t>(i) * 8u);
  }
  ApplyReverb(out, {.mix = 0.22f, .roomSize = 0.82f, .damping = 0.5f});
  Normalize(out, 0.5f);
  return {kMusicName, std::move(out)};
}
