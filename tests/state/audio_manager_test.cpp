// The sound service over the silent recording output: clip lookup, the music continuation
// rules, the three switches with their storage and events, vibration.

#include <gtest/gtest.h>

#include "platform/audio/HeadlessAudio.h"
#include "state/AudioManager.h"
#include "state/Store2.h"
#include "state_fixture.h"

namespace {

class AudioManagerTest : public StateTest {
 protected:
  void SetUp() override {
    // The base fixture goes up before the sound wiring and, in TearDown, comes down after it.
    StateTest::SetUp();
    for (const char* name : {"ws_Btn", "ws_Pick", "ws_water_1"}) audio.listSfx.push_back({name});
    for (const char* name : {"ws_BGM", "ws_Menu"}) audio.listMusic.push_back({name});
    audio.sfxSource = &output.Sfx();
    audio.musicSource = &output.Music();
    audio.sfxReachedEventArgs = {"sfx_on", "sfx_off"};
    audio.musicReachedEventArgs = {"music_on", "music_off"};
    audio.vibrateReachedEventArgs = {"vib_on", "vib_off"};
    InstallAudioOutput(&output);
  }
  void TearDown() override {
    // The installed output is a member of this fixture, so it is taken out before the fixture is
    // destroyed; otherwise the installed pointer would outlive its object.
    InstallAudioOutput(nullptr);
    StateTest::TearDown();
  }

  // Declared before audio and therefore destroyed after it, because audio keeps pointers to the
  // two channels inside this object.
  HeadlessAudio output;
  AudioManager audio;
};

TEST_F(AudioManagerTest, EffectsPlayByExactNameOnly) {
  audio.PlaySfx("ws_Btn", true);
  audio.PlaySfx("ws_btn", true);  // names are case-sensitive
  audio.PlaySfx("ws_Nope", 0.5f, true);
  audio.PlaySfx("ws_Pick", 0.4f, true);
  // Four requests leave two plays: the name in the wrong case and the unknown name are dropped
  // without a trace. The volume of 0.4 below comes from the ws_Pick call.
  EXPECT_EQ(output.Sfx().TakePlayed(), (std::vector<std::string>{"ws_Btn", "ws_Pick"}));
  EXPECT_FLOAT_EQ(output.Sfx().Volume(), 0.4f);
  EXPECT_FALSE(output.Sfx().Loop());

  audio.PlaySfx("ws_water_1", false);  // not one-shot: becomes the looping clip
  EXPECT_EQ(output.Sfx().Clip(), "ws_water_1");
  EXPECT_TRUE(output.Sfx().Loop());
  EXPECT_TRUE(output.Sfx().IsPlaying());
}

TEST_F(AudioManagerTest, MusicContinuesOrRestartsAsAsked) {
  // The second argument sets looping and the third lets a clip that is already current go on. The
  // start count tells the two outcomes apart, since the clip name and the playing state look the
  // same after either.
  audio.PlayMusic("ws_BGM", true, true);
  ASSERT_EQ(output.Music().Starts(), 1);
  audio.PlayMusic("ws_BGM", true, true);  // already current: goes on untouched
  EXPECT_EQ(output.Music().Starts(), 1);
  audio.PlayMusic("ws_BGM", true, false);  // restart from the beginning
  EXPECT_EQ(output.Music().Starts(), 2);
  EXPECT_TRUE(output.Music().Loop());
  audio.PlayMusic("ws_Menu", false, true);  // another clip replaces it
  EXPECT_EQ(output.Music().Clip(), "ws_Menu");
  EXPECT_FALSE(output.Music().Loop());
  EXPECT_EQ(output.Music().Starts(), 3);

  audio.PlayMusic("ws_Unknown", true, true);  // no such clip: what played stops
  // An unknown name still has an effect: the current clip stops, but nothing takes its place, so
  // the start count stays at 3.
  EXPECT_FALSE(output.Music().IsPlaying());
  EXPECT_EQ(output.Music().Starts(), 3);
}

// Switching music off mutes the channel and does not hold back the clip. PlayMusic therefore
// starts it silently, and switching on only has to lift the mute.
TEST_F(AudioManagerTest, MutedMusicStillStartsAndIsHeardOnceSwitchedOn) {
  audio.SetIsEnableMusic(false);
  audio.PlayMusic("ws_BGM", true, true);
  EXPECT_EQ(output.Music().Clip(), "ws_BGM");
  EXPECT_TRUE(output.Music().IsPlaying());
  EXPECT_TRUE(output.Music().Muted());
  audio.SwitchMusicVolume();
  EXPECT_FALSE(output.Music().Muted());
  EXPECT_EQ(output.Music().Starts(), 1);  // no new PlayMusic needed
}

// IsPlaying is true after a resume and after a restart alike, so the start count is what proves
// that the music went on.
TEST_F(AudioManagerTest, PauseHoldsTheMusicAndResumes) {
  audio.PlayMusic("ws_BGM", true, true);
  audio.SetPause(true);
  EXPECT_TRUE(audio.Pause());
  EXPECT_FALSE(output.Music().IsPlaying());
  audio.SetPause(false);
  EXPECT_TRUE(output.Music().IsPlaying());
  EXPECT_EQ(output.Music().Starts(), 1);  // went on, not restarted
}

// The member pointers let one loop body drive all three switches on the same service. The events
// are static members, so their addresses are taken without an object.
struct SwitchCase {
  const char* key;
  void (AudioManager::*flip)();
  bool (AudioManager::*get)() const;
  Event<const AudioReachedEventArgs&>* onChange;
  const char* spriteOn;
};

TEST_F(AudioManagerTest, SwitchesFlipStoreAndAnnounce) {
  const SwitchCase cases[] = {
      {"KeySfx", &AudioManager::SwitchSfxVolume, &AudioManager::IsEnableSfx, &AudioManager::OnChangeSfxValue, "sfx_on"},
      {"KeyMusic", &AudioManager::SwitchMusicVolume, &AudioManager::IsEnableMusic, &AudioManager::OnChangeMusicValue,
       "music_on"},
      {"KeyVibrate", &AudioManager::SwitchVibrate, &AudioManager::IsEnableVibrate, &AudioManager::OnChangeVibrate,
       "vib_on"},
  };
  for (const SwitchCase& c : cases) {
    std::vector<std::string> raised;
    int owner = 0;
    // The address of owner is the key for RemoveOwner. The handler holds raised by reference and
    // the event outlives this loop, so it must be removed before the iteration ends.
    c.onChange->Add(&owner, [&](const AudioReachedEventArgs& args) { raised.push_back(args.spriteOn); });
    (audio.*c.flip)();
    EXPECT_FALSE((audio.*c.get)()) << c.key;
    // The fallback is the opposite of the expected value, here true where false is wanted, so a
    // key that was never written fails the check instead of passing by default.
    EXPECT_FALSE(Store2::GetBool(c.key, true)) << c.key;
    (audio.*c.flip)();
    EXPECT_TRUE((audio.*c.get)()) << c.key;
    EXPECT_TRUE(Store2::GetBool(c.key, false)) << c.key;
    c.onChange->RemoveOwner(&owner);
    // Switching off and switching on both announce, and the arguments carry the on-sprite in both
    // directions, so two flips leave the same text twice.
    EXPECT_EQ(raised, (std::vector<std::string>{c.spriteOn, c.spriteOn})) << c.key;
  }
}

TEST_F(AudioManagerTest, RefreshFollowsTheStoredSwitchesAndMutesTheChannels) {
  // Written straight to the store, behind the service's back, so the service can learn of it only
  // through RefreshAudio. KeyMusic is not written here, and music is expected to stay on.
  Store2::SetBool("KeySfx", false);
  Store2::SetBool("KeyVibrate", false);
  int raised = 0;
  int owner = 0;
  for (auto* event : {&AudioManager::OnChangeSfxValue, &AudioManager::OnChangeMusicValue, &AudioManager::OnChangeVibrate})
    event->Add(&owner, [&](const AudioReachedEventArgs&) { ++raised; });
  audio.RefreshAudio();
  for (auto* event : {&AudioManager::OnChangeSfxValue, &AudioManager::OnChangeMusicValue, &AudioManager::OnChangeVibrate})
    event->RemoveOwner(&owner);
  // One announcement for each switch, music included although it did not change, so listeners can
  // redraw from a refresh alone.
  EXPECT_EQ(raised, 3);
  EXPECT_FALSE(audio.IsEnableSfx());
  EXPECT_TRUE(audio.IsEnableMusic());
  EXPECT_FALSE(audio.IsEnableVibrate());
  EXPECT_TRUE(output.Sfx().Muted());
  EXPECT_FALSE(output.Music().Muted());

  audio.PlaySfx("ws_Btn", true);  // effects ignore the switch: the channel is muted instead
  EXPECT_EQ(output.Sfx().TakePlayed(), (std::vector<std::string>{"ws_Btn"}));
}

TEST_F(AudioManagerTest, VibrationFollowsItsSwitchExceptTheDefaultTrigger) {
  audio.PlayVibrate(HapticTypes::None);
  audio.PlayVibrate(HapticTypes::HeavyImpact);
  audio.SetIsEnableVibrate(false);
  audio.PlayVibrate(HapticTypes::None);  // switched off: nothing
  audio.TriggerDefault();                // ignores the switch
  // Four requests leave three records. HapticTypes::None counts as a vibration and not as silence;
  // the last one comes from TriggerDefault, as the request before it was held back by the switch.
  EXPECT_EQ(output.Vibrations(),
            (std::vector<HapticTypes>{HapticTypes::None, HapticTypes::HeavyImpact, HapticTypes::None}));
}

}  // namespace
