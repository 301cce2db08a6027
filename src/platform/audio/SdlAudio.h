#pragma once
// The desktop sound device: the two channels of AudioOutput played through SDL2_mixer,
// and vibration through SDL's haptics when a device has one (otherwise nothing happens).
//
// A looping clip can also be a stream (LoopStream, played as it is made): the music channel
// plays it through the mixer's music hook instead of a mixer channel.
//
// Mixer channels: 0 is the music channel's own, 1 the effects channel's own (a clip it
// plays with Play, looping or not), 2.. are shared by the effects' one-shots, which
// overlap; when all are busy the oldest one-shot gives way. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/LoopStream.h"
#include "platform/audio/StreamedMusic.h"

struct Mix_Chunk;

class SdlAudio final : public AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;  // the rate clips are given at

  // Opens the default sound device; nullptr (with a log line) when there is none.
  static std::unique_ptr<SdlAudio> Open();
  // The same in three steps, so that the slow middle one can run off the main thread:
  // starting SDL's audio picks a driver (main thread, quick); opening the device through
  // the mixer may wait on the sound server (any thread; false, with a log line, when it
  // does not open: then StopDriver); Adopt wraps the opened device (main thread).
  static bool StartDriver();
  static bool OpenDevice();
  static void StopDriver();
  static std::unique_ptr<SdlAudio> Adopt();
  // Clip samples in the device's format (16-bit, clamped to -1..1 first).
  static std::vector<short> ToSamples(const std::vector<float>& stereo);
  static void ToSamples(const float* stereo, std::size_t count, short* out);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Adds (or replaces) a clip: interleaved stereo samples at kSampleRate, -1..1.
  void AddClip(std::string name, const std::vector<float>& stereo);
  void AddClip(std::string name, std::vector<short> samples);
  // Adds (or replaces) a looping clip that the music channel plays as it is made.
  void AddStream(std::string name, std::unique_ptr<LoopStream> stream);
  bool HasClip(std::string_view name) const;

  AudioChannel& Sfx() override;
  AudioChannel& Music() override;
  void Vibrate() override;
  void Haptic(HapticTypes type) override;

  // One channel of this device (the type behind Sfx() and Music()).
  class Channel;

 private:
  struct Clip {
    std::vector<short> samples;
    Mix_Chunk* chunk = nullptr;
  };
  SdlAudio();
  Mix_Chunk* Find(std::string_view name) const;
  LoopStream* FindStream(std::string_view name) const;
  void Rumble(float strength, unsigned duration_ms);

  std::map<std::string, Clip, std::less<>> _clips;
  std::map<std::string, std::unique_ptr<LoopStream>, std::less<>> _streams;
  StreamedMusic _streamed;  // read by the mixer's music hook
  std::unique_ptr<Channel> _sfx;
  std::unique_ptr<Channel> _music;
  void* _haptic = nullptr;  // SDL_Haptic, when the device has one
};
