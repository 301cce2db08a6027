#pragma once
// The seam between the sound service and a sound device: two channels (short effects and
// music) that play named clips, and the device's vibration. The window plays real sound
// through SDL2_mixer; headless runs and tests use HeadlessAudio, a silent channel pair
// that records what played. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

// Haptic effects by type; None asks for the device's default vibration.
enum class HapticTypes : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

// One channel. It has at most one current clip (by name, "" for none) that Play starts,
// loops or not; PlayOneShot plays a clip once over whatever the channel plays, without
// making it the current clip. A muted channel keeps playing, silently.
class AudioChannel {
 public:
  virtual ~AudioChannel() = default;

  virtual void SetClip(std::string_view clipName) = 0;
  virtual const std::string& Clip() const = 0;
  virtual void SetVolume(float volume) = 0;  // 0..1, applies to what plays from now on
  virtual void SetLoop(bool loop) = 0;
  virtual void SetMute(bool mute) = 0;
  virtual bool Muted() const = 0;

  virtual void Play() = 0;  // the current clip from its start
  virtual void PlayOneShot(std::string_view clipName) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;    // holds the current clip where it is
  virtual void UnPause() = 0;  // goes on from where Pause held it
  virtual bool IsPlaying() const = 0;  // the current clip plays (muted or not), not paused
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual AudioChannel& Sfx() = 0;
  virtual AudioChannel& Music() = 0;
  virtual void Vibrate() = 0;                  // the device's default vibration
  virtual void Haptic(HapticTypes type) = 0;   // a haptic effect of a given type
};

// The output the sound service plays through: the one installed by the window, or else
// the process's silent recorder.
AudioOutput& ActiveAudioOutput();
// Installs a device output (not owned; it must outlive its use); nullptr goes back to the
// silent recorder.
void InstallAudioOutput(AudioOutput* output);
