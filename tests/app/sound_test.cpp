// The synthesised sounds: every name the game plays exists once, each effect is audible,
// in range and free of clicks at its ends, the pours last as long as their animation, the
// completion chimes differ, and the music is a long seamless loop with varied sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

#include "app/sound/GameAudio.h"
#include "app/sound/SoundBank.h"
#include "platform/audio/LoopStream.h"
#include "platform/audio/SdlAudio.h"

namespace {

float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

const std::vector<NamedClip>& Effects() {
  static const std::vector<NamedClip> effects = SynthesiseEffects();
  return effects;
}

const NamedClip& Music() {
  static const NamedClip music = SynthesiseMusic();
  return music;
}

// `count` samples of the stream, read as the audio callback reads it (blocks of 1024
// frames), waiting whenever its producer is behind (at most two minutes in all).
std::vector<short> ReadStream(LoopStream& stream, std::size_t count) {
  std::vector<short> read(count);
  std::size_t at = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (at < count && std::chrono::steady_clock::now() < deadline) {
    const std::size_t got = stream.Read(read.data() + at, std::min<std::size_t>(2048, count - at));
    if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    at += got;
  }
  read.resize(at);
  return read;
}

// The first index where `made` differs from `loop` (taken round and round); made.size()
// when none does.
std::size_t FirstDifference(const std::vector<short>& made, const std::vector<short>& loop) {
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (made[i] != loop[i % loop.size()]) return i;
  }
  return made.size();
}

const AudioBuffer& Effect(const std::string& name) {
  for (const NamedClip& c : Effects()) {
    if (c.name == name) return c.buffer;
  }
  static const AudioBuffer none;
  ADD_FAILURE() << "no clip " << name;
  return none;
}

TEST(SoundBank, HasExactlyTheClipsTheGamePlays) {
  const std::set<std::string> wanted = {"ws_Btn",      "ws_Coin",     "ws_Open_Chest", "ws_Pick",     "ws_Put",
                                        "ws_water_1",  "ws_water_2",  "ws_water_3",    "ws_mSound_1", "ws_mSound_2",
                                        "ws_mSound_3", "ws_mSound_4", "ws_Win",        "ws_sMove",    "ws_sDing",
                                        "ws_reward"};
  std::multiset<std::string> made;
  for (const NamedClip& c : Effects()) made.insert(c.name);
  EXPECT_EQ(std::set<std::string>(made.begin(), made.end()), wanted);
  EXPECT_EQ(made.size(), wanted.size()) << "a name made twice";
  const std::vector<std::string> names = EffectNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), wanted);
  EXPECT_EQ(Music().name, "ws_BGM");
}

TEST(SoundBank, EveryEffectIsAudibleInRangeAndEndsWithoutAClick) {
  for (const NamedClip& c : Effects()) {
    const std::vector<float>& s = c.buffer.samples;
    ASSERT_GE(s.size(), 2u) << c.name;
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && std::fabs(v) <= 1.0f; }))
        << c.name;
    EXPECT_GT(Rms(s, 0, s.size()), 0.01f) << c.name << " is nearly silent";
    EXPECT_GT(c.buffer.Duration_s(), 0.1f) << c.name;
    EXPECT_LT(c.buffer.Duration_s(), 3.0f) << c.name;
    EXPECT_LT(std::fabs(s.front()), 0.01f) << c.name;
    EXPECT_LT(std::fabs(s.back()), 0.01f) << c.name;
  }
}

TEST(SoundBank, PourSoundsLastAsLongAsTheirPours) {
  const float pour_s[] = {0.5f, 0.65f, 0.8f};  // the pour phase of 1, 2 and 3+ layers
  for (int layers = 1; layers <= 3; ++layers) {
    const AudioBuffer& water = Effect("ws_water_" + std::to_string(layers));
    const std::size_t end = static_cast<std::size_t>(pour_s[layers - 1] * kSampleRate) * 2;
    ASSERT_LE(end, water.samples.size());
    // Still flowing in the last tenth of the pour.
    const std::size_t from = end - static_cast<std::size_t>(0.1f * kSampleRate) * 2;
    EXPECT_GT(Rms(water.samples, from, end), 0.02f) << layers << " layers";
  }
}

TEST(SoundBank, CompletionChimesDifferFromEachOther) {
  for (int a = 1; a <= 4; ++a) {
    for (int b = a + 1; b <= 4; ++b) {
      const auto& x = Effect("ws_mSound_" + std::to_string(a)).samples;
      const auto& y = Effect("ws_mSound_" + std::to_string(b)).samples;
      const std::size_t n = std::min(x.size(), y.size());
      std::vector<float> diff(n);
      for (std::size_t i = 0; i < n; ++i) diff[i] = x[i] - y[i];
      EXPECT_GT(Rms(diff, 0, n), 0.5f * Rms(x, 0, n)) << a << " vs " << b;
    }
  }
}

TEST(SoundBank, MusicIsALongSeamlessLoop) {
  const AudioBuffer& m = Music().buffer;
  EXPECT_TRUE(m.wraps);
  EXPECT_GE(m.Duration_s(), 60.0f);
  const std::vector<float>& s = m.samples;
  // No silent stretch: every 4 s window is audible.
  const std::size_t window = 4 * kSampleRate * 2;
  for (std::size_t from = 0; from + window <= s.size(); from += window) {
    EXPECT_GT(Rms(s, from, from + window), 0.02f) << "silent near " << from / 2 / kSampleRate << " s";
  }
  // The jump from the last frame back to the first is no bigger than ordinary steps.
  float largestStep = 0;
  for (std::size_t i = 2; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 2]));
  for (int channel = 0; channel < 2; ++channel) {
    EXPECT_LE(std::fabs(s[channel] - s[s.size() - 2 + channel]), largestStep) << "channel " << channel;
  }
}

TEST(SoundBank, MusicStreamedAsItIsMadeIsTheWholeLoopRoundAndRound) {
  // The music the device plays is made as it plays, in short pieces: notes carry across
  // their edges, so do the reverb's ring and the loop's wrap, and the stream hands them to
  // the audio callback in blocks of its own size. One round and the start of the next,
  // and the start again after a restart (the kept first piece, then the pieces made after
  // it again), equal the loop made whole.
  const std::vector<short> whole = SdlAudio::ToSamples(Music().buffer.samples);
  std::atomic<std::size_t> largestPiece{0};
  LoopStream stream([pieces = MusicPieces(), &largestPiece](bool fromStart, std::vector<short>& piece) {
    pieces(fromStart, piece);
    largestPiece = std::max(largestPiece.load(), piece.size());
  });
  const std::vector<short> round = ReadStream(stream, whole.size() + whole.size() / 4);
  stream.Restart();
  const std::vector<short> again = ReadStream(stream, whole.size() / 8);
  ASSERT_EQ(round.size(), whole.size() + whole.size() / 4) << "the stream stalled";
  ASSERT_EQ(again.size(), whole.size() / 8) << "the stream stalled after a restart";
  EXPECT_LE(largestPiece.load(), std::size_t{2 * kSampleRate}) << "a piece is at most a second of music";
  EXPECT_EQ(FirstDifference(round, whole), round.size()) << "(sample index)";
  EXPECT_EQ(FirstDifference(again, whole), again.size()) << "after a restart (sample index)";
}

TEST(SoundBank, MusicSectionsAreNotOneRepeatedPattern) {
  // Bars last 2.4 s; the theme (bars 1-8) and its answer (bars 9-16) must sound different.
  const std::vector<float>& s = Music().buffer.samples;
  const std::size_t bar = static_cast<std::size_t>(2.4 * kSampleRate) * 2;
  double dot = 0, xx = 0, yy = 0;
  for (std::size_t i = 0; i < 8 * bar; ++i) {
    const double x = s[i], y = s[i + 8 * bar];
    dot += x * y;
    xx += x * x;
    yy += y * y;
  }
  EXPECT_LT(std::fabs(dot / std::sqrt(xx * yy)), 0.5);
}

}  // namespace
