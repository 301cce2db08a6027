// The background music "ws_BGM": 28 bars in F major at 100 beats per minute (67.2 s),
// a seamless loop. Four sections keep it from tiring: a mallet theme (A), a brighter
// answer on plucked strings with soft drums (B), the theme again an octave up on bells
// with the drums (A'), and a sparse bridge of arpeggios only (D) that leads back to A.
#include <algorithm>
#include <array>
#include <cmath>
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

constexpr ReverbDesc kMusicReverb{.mix = 0.22f, .roomSize = 0.82f, .damping = 0.5f};
constexpr float kMusicPeak = 0.5f;
// Every note of a bar has ended before the bar after next begins.
constexpr float kBarReach_s = 2 * kBar_s;
constexpr std::size_t kPieceBars = 4;

float LoopDuration_s() { return kBar_s * static_cast<float>(Score().size()); }

// Every voice of bar `i`, written at its place in the loop.
void AddBar(AudioBuffer& out, std::size_t i) {
  const Bar& bar = Score()[i];
  const float at_s = kBar_s * static_cast<float>(i);
  AddPad(out, bar, at_s);
  AddBass(out, bar, at_s);
  AddArpeggio(out, bar, at_s);
  AddMelody(out, bar, at_s);
  AddDrums(out, bar, at_s, 100u + static_cast<uint32_t>(i) * 8u);
}

// Whether the notes of bar `i` sound within frames [first, first + frames) of the loop.
bool Reaches(std::size_t i, std::size_t first, std::size_t frames, std::size_t loopFrames) {
  const auto begin = static_cast<std::size_t>(kBar_s * static_cast<float>(i) * kSampleRate);
  const std::size_t end = begin + AudioBuffer::FramesOf(kBarReach_s) + 1;
  const std::size_t pieceEnd = first + frames;
  return (begin < pieceEnd && end > first) || (end > loopFrames && end - loopFrames > first);
}

// The loop's frames [first, first + frames) before the reverb: the bars that sound there,
// in the same order as the whole loop adds them, so every sample is the same sum.
AudioBuffer DryPiece(std::size_t first, std::size_t frames, std::size_t loopFrames) {
  AudioBuffer piece = AudioBuffer::LoopPiece(first, frames, loopFrames);
  for (std::size_t i = 0; i < Score().size(); ++i) {
    if (Reaches(i, first, frames, loopFrames)) AddBar(piece, i);
  }
  return piece;
}

}  // namespace

NamedClip SynthesiseMusic() {
  AudioBuffer out = AudioBuffer::Silence(LoopDuration_s(), true);
  for (std::size_t i = 0; i < Score().size(); ++i) {
    AddBar(out, i);
  }
  ApplyReverb(out, kMusicReverb);
  Normalize(out, kMusicPeak);
  return {kMusicName, std::move(out)};
}

MusicMaker::MusicMaker()
    : _loopFrames(AudioBuffer::FramesOf(LoopDuration_s())),
      _pieceFrames(AudioBuffer::FramesOf(kBar_s * kPieceBars)) {
  float loudest = 0.0f;
  for (std::size_t piece = 0; piece < PieceCount(); ++piece) {
    for (float s : Reverberated(piece).samples) loudest = std::max(loudest, std::fabs(s));
  }
  if (loudest > 0.0f) _gain = kMusicPeak / loudest;
}

MusicMaker::~MusicMaker() = default;

std::size_t MusicMaker::PieceCount() const { return (_loopFrames + _pieceFrames - 1) / _pieceFrames; }

AudioBuffer MusicMaker::Next() {
  AudioBuffer piece = Reverberated(_next);
  if (_gain != 1.0f) {
    for (float& s : piece.samples) s *= _gain;
  }
  _next = (_next + 1) % PieceCount();
  return piece;
}

AudioBuffer MusicMaker::Reverberated(std::size_t piece) {
  if (piece == 0) {  // the loop starts again: its end rings on into its start
    _reverb = std::make_unique<Reverb>(kMusicReverb);
    const std::size_t warm = std::min(_loopFrames, static_cast<std::size_t>(Reverb::kLoopWarm_s * kSampleRate));
    _reverb->Listen(DryPiece(_loopFrames - warm, warm, _loopFrames));
  }
  const std::size_t first = piece * _pieceFrames;
  AudioBuffer out = DryPiece(first, std::min(_pieceFrames, _loopFrames - first), _loopFrames);
  _reverb->Apply(out);
  return out;
}
