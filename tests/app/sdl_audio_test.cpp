// The SDL2_mixer device on SDL's dummy driver (no speakers needed): channel state as the
// sound service relies on it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/SdlAudio.h"

namespace {

// Gives each test its own freshly opened device holding one clip, "tone", so no channel state
// passes from one test to the next.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable has to be set before this call, because SDL reads it when its audio
    // starts.
    audio = SdlAudio::Open();
    // The skip also returns from SetUp, so the null pointer is not used below, and the test body
    // does not run.
    if (!audio) GTEST_SKIP() << "no SDL audio, not even the dummy driver";
    // Two samples, left and right, make one frame, hence twice the sample rate for a second.
    audio->AddClip("tone", std::vector<float>(2 * SdlAudio::kSampleRate, 0.25f));  // one second
  }
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
  AudioChannel& music = audio->Music();
  music.SetClip("tone");
  music.SetLoop(true);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.Clip(), "tone");
  music.Pause();
  EXPECT_FALSE(music.IsPlaying());
  music.UnPause();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SdlAudioTest, StreamedMusicPlaysPausesResumesAndStopsLikeAClip) {
  // The maker ignores its flag and fills each piece with 4096 samples, which is 2048 stereo
  // frames, at a constant level.
  audio->AddStream("loop", std::make_unique<LoopStream>([](bool, std::vector<short>& piece) { piece.assign(4096, 1000); }));
  EXPECT_TRUE(audio->HasClip("loop"));
  AudioChannel& music = audio->Music();
  music.SetClip("loop");
  music.SetLoop(true);
  music.SetMute(true);
  music.Play();
  EXPECT_TRUE(music.IsPlaying()) << "muted, it plays on";
  music.Pause();
  EXPECT_FALSE(music.IsPlaying());
  music.UnPause();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  // Started again so that the stream is the one playing when the clip is changed on the next line.
  music.Play();
  music.SetClip("tone");  // a clip after the stream: the stream stops
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  // Adds a second stream under a name already in use; selecting that name again must find one that
  // plays.
  audio->AddStream("loop", std::make_unique<LoopStream>([](bool, std::vector<short>& piece) { piece.assign(4096, 0); }));
  music.SetClip("loop");
  music.Play();
  EXPECT_TRUE(music.IsPlaying()) << "a replaced stream plays";
}

TEST_F(SdlAudioTest, MutedChannelKeepsPlaying) {
  AudioChannel& music = audio->Music();
  music.SetMute(true);
  music.SetClip("tone");
  music.Play();
  EXPECT_TRUE(music.Muted());
  // Mute silences the channel but does not stop it, so unmuting below needs no new Play.
  EXPECT_TRUE(music.IsPlaying());
  music.SetMute(false);
  EXPECT_FALSE(music.Muted());
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SdlAudioTest, UnknownClipsPlayNothing) {
  AudioChannel& music = audio->Music();
  music.SetClip("no such clip");
  music.Play();
  EXPECT_FALSE(music.IsPlaying());
  audio->Sfx().PlayOneShot("no such clip");
  EXPECT_FALSE(audio->Sfx().IsPlaying());
  EXPECT_FALSE(audio->HasClip("no such clip"));
  EXPECT_TRUE(audio->HasClip("tone"));
}

TEST_F(SdlAudioTest, OneShotsOverlapWithoutBecomingTheCurrentClip) {
  AudioChannel& sfx = audio->Sfx();
  for (int i = 0; i < 40; ++i) sfx.PlayOneShot("tone");  // more than there are mixer channels
  // The clip name was never set on this channel, and forty one-shots must leave it empty.
  EXPECT_EQ(sfx.Clip(), "");
  EXPECT_FALSE(sfx.IsPlaying()) << "one-shots are not the channel's own clip";
}

TEST_F(SdlAudioTest, ReplacingAPlayingClipIsSafe) {
  AudioChannel& music = audio->Music();
  music.SetClip("tone");
  music.Play();
  // Swaps the samples under the same name while the channel is still playing the old ones. The new
  // clip is just 100 frames long, and the Play below has to start from it.
  audio->AddClip("tone", std::vector<float>(200, 0.5f));
  EXPECT_TRUE(audio->HasClip("tone"));
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
