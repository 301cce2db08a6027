#pragma once
// The browser's sound device: the two channels of AudioOutput played through Web Audio
// (page/audio.js), and vibration through the page's vibration interface where the
// device has one. Clips are handed over as they are made; a channel asked to play a clip
// that is not there yet starts it when it arrives. Sound starts on the player's first
// tap, as browsers require. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

class BrowserAudio final : public AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;  // the rate clips are given at

  BrowserAudio();
  ~BrowserAudio() override;
  BrowserAudio(const BrowserAudio&) = delete;
  BrowserAudio& operator=(const BrowserAudio&) = delete;

  // Adds (or replaces) a clip: interleaved stereo samples at kSampleRate, -1..1.
  void AddClip(const std::string& name, const std::vector<float>& stereo);

  AudioChannel& Sfx() override;
  AudioChannel& Music() override;
  void Vibrate() override;
  void Haptic(HapticTypes type) override;

  class Channel;

 private:
  std::unique_ptr<Channel> _music;
  std::unique_ptr<Channel> _sfx;
};
