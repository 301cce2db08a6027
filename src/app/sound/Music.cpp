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

void AddPad(std::vector<Note>& out, const Bar& bar, float at_s) {
  const float gain = bar.section == ESection::Bridge ? 0.05f : 0.045f;
  std::array<float, 3> freqs_hz{}, pans{};
  const std::array<int, 3> triad = Triad(bar);
  for (std::size_t i = 0; i < 3; ++i) {
    freqs_hz[i] = NoteHz(static_cast<float>(triad[i] + 12));
    pans[i] = static_cast<float>(triad[i] % 3 - 1) * 0.4f;
  }
  out.emplace_back(ChordNote({.start_s = at_s, .hold_s = kBar_s - 0.1f, .wave = EWave::Triangle,
                              .env = {.attack_s = 0.35f, .decay_s = 1.5f, .sustain = 0.7f, .release_s = 0.5f},
                              .gain = gain, .vibrato = 0.003f, .vibratoRate_hz = 4.5f, .lowpass_hz = 1400},
                             freqs_hz, pans));
}

void AddBass(std::vector<Note>& out, const Bar& bar, float at_s) {
  const int notes[4] = {bar.root - 12, bar.root - 12, bar.root - 5, bar.root - 12};
  const int beats = bar.section == ESection::Bridge ? 1 : 4;
  for (int beat = 0; beat < beats; beat += (bar.section == ESection::Theme ? 2 : 1)) {
    out.emplace_back(ToneNote({.start_s = at_s + beat * kBeat_s, .hold_s = kBeat_s * 0.7f,
                  .freq_hz = NoteHz(static_cast<float>(notes[beat])), .wave = EWave::Triangle,
                  .env = {.attack_s = 0.01f, .decay_s = 0.4f, .sustain = 0.5f, .release_s = 0.15f},
                  .gain = 0.22f, .lowpass_hz = 600}));
  }
}

void AddArpeggio(std::vector<Note>& out, const Bar& bar, float at_s) {
  const std::array<int, 3> triad = Triad(bar);
  static constexpr int kPattern[8] = {0, 1, 2, 1, 3, 2, 1, 2};
  const float gain = bar.section == ESection::Bridge ? 0.2f : 0.11f;
  for (int i = 0; i < 8; ++i) {
    const int note = kPattern[i] == 3 ? triad[0] + 24 : triad[kPattern[i]] + 12;
    out.emplace_back(PluckNote(at_s + i * kEighth_s, NoteHz(static_cast<float>(note)), 0.9f, gain,
             i % 2 == 0 ? -0.45f : 0.45f, 0.45f));
  }
}

void AddMelody(std::vector<Note>& out, const Bar& bar, float at_s) {
  for (int i = 0; i < 8; ++i) {
    const int note = bar.melody[i];
    if (note == kRest) {
      continue;
    }
    const float t = at_s + i * kEighth_s;
    switch (bar.section) {
      case ESection::Theme:
        out.emplace_back(MalletNote(t, NoteHz(static_cast<float>(note)), 0.26f, 0.1f));
        break;
      case ESection::Answer:
        out.emplace_back(PluckNote(t, NoteHz(static_cast<float>(note)), 1.2f, 0.3f, 0.15f, 0.8f));
        break;
      case ESection::ThemeHigh:
        out.emplace_back(BellNote(t, NoteHz(static_cast<float>(note + 12)), 0.5f, 0.16f, -0.1f));
        out.emplace_back(MalletNote(t, NoteHz(static_cast<float>(note)), 0.18f, 0.1f));
        break;
      case ESection::Bridge:
        break;
    }
  }
}

void AddDrums(std::vector<Note>& out, const Bar& bar, float at_s, uint32_t seed) {
  if (bar.section == ESection::Bridge) {
    return;
  }
  const bool full = bar.section != ESection::Theme;
  for (int beat = 0; beat < 4; beat += full ? 2 : 4) {
    out.emplace_back(KickNote(at_s + beat * kBeat_s, 0.32f));
  }
  if (!full) {
    return;
  }
  for (int i = 0; i < 8; ++i) {  // shaker on every eighth, accented off the beat
    out.emplace_back(NoiseNote({.start_s = at_s + i * kEighth_s, .hold_s = 0.02f,
                   .env = {.attack_s = 0.004f, .decay_s = 0.03f, .release_s = 0.03f},
                   .fromHz = 7000, .toHz = 6000, .resonance = 0.3f,
                   .gain = i % 2 == 1 ? 0.06f : 0.03f, .pan = 0.3f, .seed = seed + static_cast<uint32_t>(i)}));
  }
}

constexpr ReverbDesc kMusicReverb{.mix = 0.22f, .roomSize = 0.82f, .damping = 0.5f};
constexpr float kMusicPeak = 0.5f;
// Every note of a bar has ended before the bar after next begins.
constexpr std::size_t kBarReach = 2;

float LoopDuration_s() { return kBar_s * static_cast<float>(Score().size()); }

// Every note of bar `i`, at its place in the loop, in the order the loop adds them.
std::vector<Note> BarNotes(std::size_t i) {
  const Bar& bar = Score()[i];
  const float at_s = kBar_s * static_cast<float>(i);
  std::vector<Note> notes;
  AddPad(notes, bar, at_s);
  AddBass(notes, bar, at_s);
  AddArpeggio(notes, bar, at_s);
  AddMelody(notes, bar, at_s);
  AddDrums(notes, bar, at_s, 100u + static_cast<uint32_t>(i) * 8u);
  return notes;
}

// No note of bar `i` starts before this frame.
std::size_t BarStart(std::size_t i) { return static_cast<std::size_t>(kBar_s * static_cast<float>(i) * kSampleRate); }

constexpr std::size_t kScratchFrames = 4096;

}  // namespace

NamedClip SynthesiseMusic() {
  AudioBuffer out = AudioBuffer::Silence(LoopDuration_s(), true);
  for (std::size_t i = 0; i < Score().size(); ++i) {
    for (Note& note : BarNotes(i)) AddNote(out, std::move(note));
  }
  ApplyReverb(out, kMusicReverb);
  Normalize(out, kMusicPeak);
  return {kMusicName, std::move(out)};
}

// One note sounding: where it started in the current round of the loop (before it, for a
// note carried over from the round before) and its place in the loop's order of notes.
struct MusicMaker::Sounding {
  Note note;
  std::ptrdiff_t first;
  std::size_t order;
};

// Where the music is: a frame of the loop, the notes sounding there and the reverb's ring.
struct MusicMaker::Playhead {
  std::size_t frame = 0;
  std::size_t nextBar = 0;
  std::size_t nextOrder = 0;  // the order of the next bar's first note
  std::vector<Sounding> sounding;
  Reverb reverb{kMusicReverb};
};

MusicMaker::MusicMaker() : _loopFrames(AudioBuffer::FramesOf(LoopDuration_s())) {
  // The loop's start: its end rings on into it, as the whole loop's reverb hears its last
  // seconds first. Only the bars whose notes reach those seconds are played up to them.
  const std::size_t warm = std::min(_loopFrames, static_cast<std::size_t>(Reverb::kLoopWarm_s * kSampleRate));
  const std::size_t warmBar = (_loopFrames - warm) / BarStart(1);
  _start = std::make_unique<Playhead>();
  _start->nextBar = warmBar > kBarReach ? warmBar - kBarReach : 0;
  _start->frame = BarStart(_start->nextBar);
  for (std::size_t i = 0; i < _start->nextBar; ++i) _start->nextOrder += BarNotes(i).size();
  std::vector<float> scratch(kScratchFrames * 2);
  const std::size_t heardFrom = _loopFrames - warm;
  do {
    const bool heard = _start->frame >= heardFrom;
    const std::size_t frames = std::min(kScratchFrames, (heard ? _loopFrames : heardFrom) - _start->frame);
    MakeDry(*_start, scratch.data(), frames);
    if (heard) _start->reverb.Listen(scratch.data(), frames);
  } while (_start->frame != 0);  // round again: at the loop's start
  // Once round with the reverb for the loudest sample, as the whole loop is normalised.
  _now = std::make_unique<Playhead>(*_start);
  float loudest = 0.0f;
  for (std::size_t made = 0; made < _loopFrames; made += kScratchFrames) {
    const std::size_t frames = std::min(kScratchFrames, _loopFrames - made);
    Make(*_now, scratch.data(), frames);
    for (std::size_t k = 0; k < frames * 2; ++k) loudest = std::max(loudest, std::fabs(scratch[k]));
  }
  if (loudest > 0.0f) _gain = kMusicPeak / loudest;
  Rewind();
}

MusicMaker::~MusicMaker() = default;

void MusicMaker::Rewind() { *_now = *_start; }

void MusicMaker::Next(float* stereo, std::size_t frames) {
  Make(*_now, stereo, frames);
  if (_gain != 1.0f) {
    for (std::size_t k = 0; k < frames * 2; ++k) stereo[k] *= _gain;
  }
}

void MusicMaker::Make(Playhead& at, float* stereo, std::size_t frames) {
  while (frames > 0) {
    const std::size_t count = std::min(frames, _loopFrames - at.frame);
    MakeDry(at, stereo, count);
    at.reverb.Apply(stereo, count);
    stereo += count * 2;
    frames -= count;
  }
}

void MusicMaker::StartBars(Playhead& at, std::size_t end) {
  while (at.nextBar < Score().size() && BarStart(at.nextBar) < end) {
    // The bar's notes go before any carried over from the round before, as the whole
    // loop adds them: every sample is then the same sum.
    std::vector<Note> notes = BarNotes(at.nextBar++);
    const auto place = std::find_if(at.sounding.begin(), at.sounding.end(),
                                    [&](const Sounding& s) { return s.order >= at.nextOrder; });
    std::vector<Sounding> added;
    for (Note& note : notes) {
      const auto first = static_cast<std::ptrdiff_t>(SpanOf(note).first);
      added.push_back({std::move(note), first, at.nextOrder++});
    }
    at.sounding.insert(place, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  }
}

void MusicMaker::MakeDry(Playhead& at, float* stereo, std::size_t frames) {
  std::fill(stereo, stereo + frames * 2, 0.0f);
  const std::size_t end = at.frame + frames;  // at most the loop's end
  StartBars(at, end);
  const auto from = static_cast<std::ptrdiff_t>(at.frame);
  for (Sounding& s : at.sounding) {
    const std::ptrdiff_t next = s.first + static_cast<std::ptrdiff_t>(SpanOf(s.note).made);
    if (next >= static_cast<std::ptrdiff_t>(end)) continue;  // starts later
    RenderNote(s.note, stereo + (next - from) * 2, end - static_cast<std::size_t>(next));
  }
  std::erase_if(at.sounding, [](Sounding& s) {
    const NoteSpan& span = SpanOf(s.note);
    return span.made == span.frames;
  });
  at.frame = end;
  if (at.frame == _loopFrames) {  // round again: what still sounds started before the loop's start
    at.frame = 0;
    at.nextBar = 0;
    at.nextOrder = 0;
    for (Sounding& s : at.sounding) s.first -= static_cast<std::ptrdiff_t>(_loopFrames);
  }
}
