// The sound device made ready off the main thread, on SDL's dummy driver: what the game
// asked before the device and the clip were there is played once they are; a device that
// cannot open leaves a silent game that still keeps its channel state.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/DeferredAudio.h"
#include "platform/audio/SdlAudio.h"
#include "platform/services/Log.h"

namespace {

// Pumps until the worker is done and its clips are in (at most two seconds).
void PumpUntilSettled(DeferredAudio& audio) {
  for (int i = 0; i < 200 && !audio.settled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  audio.Pump();
}

DeferredAudio::ClipMaker OneSecondTone() {
  return [](const DeferredAudio::Deliver& deliver) {
    deliver({"tone", std::vector<short>(2 * SdlAudio::kSampleRate, 8192)});
  };
}

TEST(DeferredAudioTest, MusicAskedForBeforeTheDeviceIsReadyPlaysOnceItIs) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  DeferredAudio audio(OneSecondTone());
  audio.Start();
  AudioChannel& music = audio.Music();
  music.SetClip("tone");
  music.SetLoop(true);
  music.SetVolume(0.5f);
  music.Play();
  EXPECT_TRUE(music.IsPlaying()) << "a loop waiting for its clip counts as playing";
  PumpUntilSettled(audio);
  if (!audio.live()) GTEST_SKIP() << "no SDL audio, not even the dummy driver";
  EXPECT_TRUE(music.IsPlaying());
  music.Pause();
  EXPECT_FALSE(music.IsPlaying());
  music.UnPause();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST(DeferredAudioTest, PausedBeforeTheClipArrivesStaysPaused) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  DeferredAudio audio(OneSecondTone());
  audio.Music().SetClip("tone");
  audio.Music().SetLoop(true);
  audio.Music().Play();
  audio.Music().Pause();
  audio.Start();
  PumpUntilSettled(audio);
  if (!audio.live()) GTEST_SKIP() << "no SDL audio, not even the dummy driver";
  EXPECT_FALSE(audio.Music().IsPlaying());
  audio.Music().UnPause();
  EXPECT_TRUE(audio.Music().IsPlaying());
}

TEST(DeferredAudioTest, StreamedMusicAskedForEarlyPlaysThroughTheDeviceOnceItIsThere) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::atomic<int> pieces{0};  // each 2048 frames (46 ms)
  DeferredAudio audio([&pieces](const DeferredAudio::Deliver& deliver) {
    deliver({"loop", {}, [&pieces](bool, std::vector<short>& piece) {
               ++pieces;
               piece.assign(4096, 1000);
             }});
  });
  AudioChannel& music = audio.Music();
  music.SetClip("loop");
  music.SetLoop(true);
  music.Play();
  music.Pause();
  audio.Start();
  PumpUntilSettled(audio);
  if (!audio.live()) GTEST_SKIP() << "no SDL audio, not even the dummy driver";
  EXPECT_FALSE(music.IsPlaying()) << "paused before it arrived";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The first piece and two slots; the play's restart may make the first piece once more.
  EXPECT_LE(pieces.load(), 4) << "paused: the device reads nothing, three pieces wait";
  music.UnPause();
  EXPECT_TRUE(music.IsPlaying());
  for (int i = 0; i < 300 && pieces.load() < 6; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(pieces.load(), 6) << "the device's callback reads the stream as it plays";
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST(DeferredAudioTest, NothingOpensNorIsMadeBeforeStart) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::atomic<int> made{0};
  DeferredAudio audio([&made](const DeferredAudio::Deliver& deliver) {
    ++made;
    deliver({"tone", std::vector<short>(64, 8192)});
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a worker started early would be at work by now
  audio.Pump();
  EXPECT_FALSE(audio.live());
  EXPECT_FALSE(audio.settled());
  EXPECT_EQ(made.load(), 0);
  audio.Start();
  audio.Start();  // a second start changes nothing
  PumpUntilSettled(audio);
  if (!audio.live()) GTEST_SKIP() << "no SDL audio, not even the dummy driver";
  EXPECT_EQ(made.load(), 1) << "the clips are made once";
}

TEST(DeferredAudioTest, NoDeviceLeavesASilentGameWithItsChannelState) {
  ::setenv("SDL_AUDIODRIVER", "decant_test_no_such_driver", 1);
  LogCapture quiet;
  bool made = false;
  DeferredAudio audio([&made](const DeferredAudio::Deliver&) { made = true; });
  audio.Start();
  PumpUntilSettled(audio);
  EXPECT_FALSE(audio.live());
  EXPECT_FALSE(made) << "nothing is synthesised for a device that is not there";
  AudioChannel& sfx = audio.Sfx();
  sfx.SetMute(true);
  sfx.SetClip("tone");
  sfx.Play();
  sfx.PlayOneShot("tone");
  audio.Vibrate();
  EXPECT_TRUE(sfx.Muted());
  EXPECT_EQ(sfx.Clip(), "tone");
  EXPECT_FALSE(sfx.IsPlaying()) << "a one-time clip that never came does not play";
}

}  // namespace
