#pragma once
// The game's one sound service: an effects channel and a music channel playing named
// clips, three switches (effects, music, vibration) kept in the second store and
// announced through events, a music pause, and vibration. Every sound of the game is
// played by name through it. Lives for the whole run.
//
//   AudioManager::Instance().PlaySfx("ws_Btn", true);
//   AudioManager::Instance().PlayMusic("ws_BGM", true, true);
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Event.h"
#include "platform/singletons/SingletonMonoDontDestroy.h"

// A clip known by its name; the sound device holds the samples.
struct AudioClip {
  std::string name;
};

// The on and off pictures of the switch an event concerns (settings toggles).
struct AudioReachedEventArgs {
  std::string spriteOn;
  std::string spriteOff;
};

class AudioManager : public SingletonMonoDontDestroy<AudioManager> {
 public:
  // Scene data: clips found by name, the two channels, the switch pictures.
  std::vector<AudioClip> listSfx;
  std::vector<AudioClip> listMusic;
  AudioChannel* sfxSource = nullptr;
  AudioChannel* musicSource = nullptr;
  AudioReachedEventArgs sfxReachedEventArgs;
  AudioReachedEventArgs musicReachedEventArgs;
  AudioReachedEventArgs vibrateReachedEventArgs;

  bool isEnableSfx = true;
  bool isEnableMusic = true;

  static Event<const AudioReachedEventArgs&> OnChangeSfxValue;
  static Event<const AudioReachedEventArgs&> OnChangeMusicValue;
  static Event<const AudioReachedEventArgs&> OnChangeVibrate;

  // Setting a switch (even to its current value): keep it, mute or unmute its channel,
  // store it ("KeySfx", "KeyMusic", "KeyVibrate"), raise its event.
  bool IsEnableSfx() const { return isEnableSfx; }
  void SetIsEnableSfx(bool value);
  bool IsEnableMusic() const { return isEnableMusic; }
  void SetIsEnableMusic(bool value);
  bool IsEnableVibrate() const { return _isEnableVibrate; }
  void SetIsEnableVibrate(bool value);

  // Run when the instance registers: the stored switches decide the mute states before
  // anything plays.
  void Initialization() override { RefreshAudio(); }
  // Reloads the three switches from storage (default on), raising all three events.
  void RefreshAudio();

  // Effects ignore the switch (a switched-off channel is muted). An unknown name plays
  // nothing. One-shots overlap; otherwise the clip loops on the channel.
  void PlaySfx(std::string_view sfxName, bool isOneShot);
  void PlaySfx(std::string_view sfxName, float volume, bool isOneShot);
  void PlaySfx(const AudioClip& clip, float volume, bool isOneShot);
  // With isContinue and this clip already current, the music goes on untouched; otherwise
  // the channel stops and starts the named clip (silence for an unknown name).
  void PlayMusic(std::string_view musicName, bool isLoop, bool isContinue);

  bool Pause() const { return _pause; }
  void SetPause(bool pause);  // true holds the music, false lets it go on
  void SetMute(bool mute);    // mutes the music channel (unused by the game)

  void SwitchSfxVolume() { SetIsEnableSfx(!isEnableSfx); }
  void SwitchMusicVolume() { SetIsEnableMusic(!isEnableMusic); }
  void SwitchVibrate() { SetIsEnableVibrate(!_isEnableVibrate); }

  // Nothing while vibration is off; None is the device's default vibration.
  void PlayVibrate(HapticTypes type);
  // The default vibration, whatever the switch says (unused by the game).
  void TriggerDefault();

 private:
  static const AudioClip* FindClip(const std::vector<AudioClip>& clips, std::string_view name);

  bool _isEnableVibrate = true;
  bool _pause = false;
};
