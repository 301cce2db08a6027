// The synthesised sounds: every name the game plays exists once, each effect is audible,
// in range and free of clicks at its ends, the pours last as long as their animation, the
// completion chimes differ, and the music is a long seamless loop with varied sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/sound/SoundBank.h"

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

TEST(SoundBank, MusicMadeInPiecesIsTheWholeLoopRoundAndRound) {
  // Pieces carry notes across their edges, the reverb's ring and the loop's wrap: the
  // samples of one round and the start of the next equal the loop made whole.
  const std::vector<float>& whole = Music().buffer.samples;
  MusicMaker maker;
  ASSERT_EQ(maker.LoopFrames() * 2, whole.size());
  ASSERT_GT(maker.PieceCount(), 2u);
  std::vector<float> made;
  std::size_t largestPiece = 0;
  for (std::size_t i = 0; i < maker.PieceCount() + 1; ++i) {  // the first piece twice
    const AudioBuffer piece = maker.Next();
    largestPiece = std::max(largestPiece, piece.samples.size());
    made.insert(made.end(), piece.samples.begin(), piece.samples.end());
  }
  EXPECT_LE(largestPiece * 4, whole.size()) << "a piece is a few bars, not the loop";
  ASSERT_GT(made.size(), whole.size());
  float largestDifference = 0;
  std::size_t firstDifferent = made.size();
  for (std::size_t i = 0; i < made.size(); ++i) {
    const float d = std::fabs(made[i] - whole[i % whole.size()]);
    if (d > 0 && firstDifferent == made.size()) firstDifferent = i;
    largestDifference = std::max(largestDifference, d);
  }
  EXPECT_LE(largestDifference, 1e-6f) << "first difference at frame " << firstDifferent / 2;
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
