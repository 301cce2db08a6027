#pragma once
// Silent channels for headless runs and tests: they keep the state a real device would
// have (clip, loop, volume, mute, playing, paused) and record every effect and vibration,
// which the headless dump reports and tests assert.
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

class HeadlessChannel final : public AudioChannel {
 public:
  void SetClip(std::string_view clipName) override;
  const std::string& Clip() const override { return _clip; }
  void SetVolume(float volume) override { _volume = volume; }
  void SetLoop(bool loop) override { _loop = loop; }
  void SetMute(bool mute) override { _mute = mute; }
  bool Muted() const override { return _mute; }

  void Play() override;
  void PlayOneShot(std::string_view clipName) override;
  void Stop() override;
  void Pause() override;
  void UnPause() override;
  bool IsPlaying() const override { return _playing && !_paused; }

  float Volume() const { return _volume; }
  bool Loop() const { return _loop; }
  // How often the current clip was started from its beginning (restarts count).
  int Starts() const { return _starts; }
  // Names of the clips started (Play and PlayOneShot) since the last TakePlayed, in order.
  // Reserves once, so a steady frame that plays effects does not allocate.
  std::vector<std::string> TakePlayed();

 private:
  void Record(std::string_view clipName);

  std::string _clip;
  float _volume = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playing = false;
  bool _paused = false;
  int _starts = 0;
  std::vector<std::string> _played;
};

class HeadlessAudio final : public AudioOutput {
 public:
  // Reserves the log of vibrations once, so the vibrations of a level's completions do not
  // allocate in a frame.
  HeadlessAudio() { _vibrations.reserve(kVibrationsReserved); }

  HeadlessChannel& Sfx() override { return _sfx; }
  HeadlessChannel& Music() override { return _music; }
  void Vibrate() override { _vibrations.push_back(HapticTypes::None); }
  void Haptic(HapticTypes type) override { _vibrations.push_back(type); }

  // Every vibration asked for, None for the default one.
  const std::vector<HapticTypes>& Vibrations() const { return _vibrations; }

 private:
  static constexpr std::size_t kVibrationsReserved = 4096;

  HeadlessChannel _sfx;
  HeadlessChannel _music;
  std::vector<HapticTypes> _vibrations;
};
