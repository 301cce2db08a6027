/*
 * Plays named clips through SDL2_mixer and rumbles a haptic device. Clips and streams are held by
 * name, and a channel looks its name up only when it starts playing, so a name may be set before
 * its samples are added. Sampled clips go to mixer channels; a stream goes through the one
 * StreamedMusic, whose atomic fields the main thread sets and the audio thread reads in the music
 * hook. StartDriver, OpenDevice and Adopt must succeed in that order, and the destructor undoes
 * them once nothing can read the samples any more.
 */
#include "platform/audio/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/services/Log.h"

namespace {

constexpr int kMusicChannel = 0;
constexpr int kSfxChannel = 1;
constexpr int kMixerChannels = 24;
constexpr int kOneShotGroup = 1;

int MixVolume(float volume, bool muted) {
  // Adding a half makes the cast round to nearest: 0.7 gives 89.6 + 0.5, so 90 and not 89.
  return muted ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Strength (0..1) and length of each haptic type's rumble.
struct RumbleShape {
  float strength;
  unsigned duration_ms;
};

RumbleShape ShapeOf(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return {0.2f, 20};
    case HapticTypes::Success: return {0.5f, 60};
    case HapticTypes::Warning: return {0.6f, 90};
    case HapticTypes::Failure: return {0.8f, 120};
    case HapticTypes::LightImpact: return {0.3f, 30};
    case HapticTypes::MediumImpact: return {0.5f, 40};
    case HapticTypes::HeavyImpact: return {0.9f, 50};
    case HapticTypes::None: return {0.6f, 200};
  }
  // Reached only by a value outside the enum, which rumbles like None.
  return {0.6f, 200};
}

// The mixer's music hook, on the audio thread.
void FeedMusic(void* music, Uint8* stream, int len) {
  // The mixer counts bytes and Fill counts samples: 4096 bytes are 2048 shorts, or 1024 stereo
  // frames.
  static_cast<StreamedMusic*>(music)->Fill(reinterpret_cast<short*>(stream), static_cast<std::size_t>(len) / sizeof(short));
}

}  // namespace

class SdlAudio::Channel final : public AudioChannel {
 public:
  // `streamed`: the hook this channel plays streams through (none for the effects).
  Channel(const SdlAudio& audio, int own, bool sharesOneShots, StreamedMusic* streamed)
      : _audio(audio), _own(own), _oneShots(sharesOneShots), _streamed(streamed) {}

  void SetClip(std::string_view clipName) override { _clip = clipName; }
  const std::string& Clip() const override { return _clip; }
  void SetVolume(float volume) override {
    _volume = volume;
    ApplyVolume();
  }
  void SetLoop(bool loop) override { _loop = loop; }
  void SetMute(bool mute) override {
    _mute = mute;
    ApplyVolume();
    if (_oneShots) {  // one-shots already playing fall silent too
      for (int c = kSfxChannel + 1; c < kMixerChannels; ++c) {
        // Only muting touches these channels; PlayOneShot sets the volume anew before each start,
        // so a silenced channel is heard again with its next effect.
        if (mute) Mix_Volume(c, 0);
      }
    }
  }
  bool Muted() const override { return _mute; }

  // Always starts from the beginning. A stream wins over a sampled clip of the same name, and it
  // returns before _loop is looked at, since a stream has no end.
  void Play() override {
    Mix_HaltChannel(_own);
    if (_streamed != nullptr) {
      LoopStream* stream = _audio.FindStream(_clip);
      // Restarted before the hook is given the pointer, so its first read already begins at the
      // loop's start and not where the stream was left.
      if (stream != nullptr) stream->Restart();
      _streamed->paused = false;
      // Stored even when null: a stream that was playing must fall silent before a sampled clip
      // takes its place.
      _streamed->stream = stream;
      if (stream != nullptr) return;
    }
    if (Mix_Chunk* chunk = _audio.Find(_clip)) {
      Mix_Volume(_own, MixVolume(_volume, _mute));
      // The mixer counts repeats after the first play: -1 repeats for ever, 0 plays once.
      Mix_PlayChannel(_own, chunk, _loop ? -1 : 0);
    }
  }
  void PlayOneShot(std::string_view clipName) override {
    Mix_Chunk* chunk = _audio.Find(clipName);
    if (chunk == nullptr) return;
    // Without shared channels the one-shot takes the channel's own, cutting off the clip that
    // plays there.
    const int target = _oneShots ? FreeOneShotChannel() : _own;
    Mix_Volume(target, MixVolume(_volume, _mute));
    Mix_PlayChannel(target, chunk, 0);
  }
  void Stop() override {
    Mix_HaltChannel(_own);
    if (_streamed != nullptr) _streamed->stream = nullptr;
  }
  void Pause() override {
    Mix_Pause(_own);
    if (_streamed != nullptr) _streamed->paused = true;
  }
  void UnPause() override {
    Mix_Resume(_own);
    if (_streamed != nullptr) _streamed->paused = false;
  }
  bool IsPlaying() const override {
    if (_streamed != nullptr && _streamed->stream.load() != nullptr) return !_streamed->paused.load();
    // Mix_Playing also counts a paused channel, hence the second test.
    return Mix_Playing(_own) != 0 && Mix_Paused(_own) == 0;
  }

 private:
  void ApplyVolume() {
    Mix_Volume(_own, MixVolume(_volume, _mute));
    if (_streamed != nullptr) _streamed->volume = MixVolume(_volume, _mute);
  }
  static int FreeOneShotChannel() {
    int channel = Mix_GroupAvailable(kOneShotGroup);
    // A negative answer means that the whole group is busy.
    if (channel < 0) {
      channel = Mix_GroupOldest(kOneShotGroup);
      Mix_HaltChannel(channel);
    }
    return channel;
  }

  const SdlAudio& _audio;
  int _own;
  bool _oneShots;
  StreamedMusic* _streamed;
  std::string _clip;
  float _volume = 1.0f;
  bool _loop = false;
  bool _mute = false;
};

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (!StartDriver()) return nullptr;
  if (!OpenDevice()) {
    // A successful StartDriver needs its own StopDriver, as SDL counts the starts of a subsystem;
    // after Adopt the destructor does this instead.
    StopDriver();
    return nullptr;
  }
  return Adopt();
}

bool SdlAudio::StartDriver() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("audio: no sound device (%s); the game plays silently", SDL_GetError());
    return false;
  }
  return true;
}

bool SdlAudio::OpenDevice() {
  // Asks for signed 16-bit stereo in the machine's byte order, the layout ToSamples writes; 1024
  // frames last about 23 ms at kSampleRate.
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warn("audio: the sound device does not open (%s); the game plays silently", Mix_GetError());
    return false;
  }
  return true;
}

void SdlAudio::StopDriver() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

std::unique_ptr<SdlAudio> SdlAudio::Adopt() {
  // The channels must exist before they can be grouped. The group then spans 2 to 23, so 22
  // one-shots can overlap without touching the two channels' own.
  Mix_AllocateChannels(kMixerChannels);
  Mix_ReserveChannels(kSfxChannel + 1);
  Mix_GroupChannels(kSfxChannel + 1, kMixerChannels - 1, kOneShotGroup);
  return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::SdlAudio() {
  // StreamedMusic repeats the mixer's full volume as a number of its own; were they to differ,
  // streams and sampled clips would play at different loudness.
  static_assert(StreamedMusic::kFullVolume == MIX_MAX_VOLUME);
  _sfx = std::make_unique<Channel>(*this, kSfxChannel, true, nullptr);
  _music = std::make_unique<Channel>(*this, kMusicChannel, false, &_streamed);
  // The hook keeps this address until the destructor clears it, so the object must not move.
  Mix_HookMusic(FeedMusic, &_streamed);
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
    SDL_Haptic* haptic = SDL_HapticOpen(0);
    if (haptic != nullptr && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      _haptic = haptic;
    } else if (haptic != nullptr) {
      // A device that cannot rumble is closed at once, leaving _haptic null, which turns Rumble
      // into a no-op.
      SDL_HapticClose(haptic);
    }
  }
}

SdlAudio::~SdlAudio() {
  Mix_HookMusic(nullptr, nullptr);  // returns once the hook is not running: the streams can go
  // Every channel stops before the chunks go, or the mixer could read freed samples. The sample
  // buffers themselves are freed later, with _clips.
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : _clips) {
    Mix_FreeChunk(clip.chunk);
  }
  if (_haptic != nullptr) SDL_HapticClose(static_cast<SDL_Haptic*>(_haptic));
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<short> SdlAudio::ToSamples(const std::vector<float>& stereo) {
  std::vector<short> samples(stereo.size());
  ToSamples(stereo.data(), stereo.size(), samples.data());
  return samples;
}

void SdlAudio::ToSamples(const float* stereo, std::size_t count, short* out) {
  // Rounds half away from zero, as lround does (the same sample for every float but NaN),
  // without a call or a branch per sample, so the compiler can convert several at once:
  // the music is converted as it plays.
  std::transform(stereo, stereo + count, out, [](float s) {
    // For example 0.5 scales to 16383.5: whole is 16383, part is 0.5, and the result 16384; -0.5
    // gives -16384. Full scale is 32767 either way, so -32768 is not produced.
    const float scaled = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
    const int whole = static_cast<int>(scaled);  // towards zero
    const float part = scaled - static_cast<float>(whole);
    return static_cast<short>(whole + static_cast<int>(part >= 0.5f) - static_cast<int>(part <= -0.5f));
  });
}

void SdlAudio::AddClip(std::string name, const std::vector<float>& stereo) { AddClip(std::move(name), ToSamples(stereo)); }

void SdlAudio::AddClip(std::string name, std::vector<short> samples) {
  Clip clip;
  clip.samples = std::move(samples);
  // The chunk borrows this buffer and does not copy it, so the samples must live in _clips as long
  // as the chunk does.
  clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                 static_cast<Uint32>(clip.samples.size() * sizeof(short)));
  if (auto found = _clips.find(name); found != _clips.end()) {
    // -1 halts all mixer channels, so other clips stop too; a stream plays on.
    Mix_HaltChannel(-1);  // a replaced clip may be playing
    Mix_FreeChunk(found->second.chunk);
    // Erased first because emplace would keep an entry that already has this name.
    _clips.erase(found);
  }
  _clips.emplace(std::move(name), std::move(clip));  // the samples move, their address stays
}

void SdlAudio::AddStream(std::string name, std::unique_ptr<LoopStream> stream) {
  if (auto found = _streams.find(name); found != _streams.end()) {
    // Replacing the stream that plays silences the music until the next Play.
    if (_streamed.stream.load() == found->second.get()) _streamed.stream = nullptr;
    Mix_HookMusic(FeedMusic, &_streamed);  // takes the mixer's lock: the hook has let go of it
    // Destroying the stream joins its producer thread, so this can wait for the piece being made.
    _streams.erase(found);
  }
  _streams.emplace(std::move(name), std::move(stream));
}

bool SdlAudio::HasClip(std::string_view name) const {
  return _clips.find(name) != _clips.end() || _streams.find(name) != _streams.end();
}

LoopStream* SdlAudio::FindStream(std::string_view name) const {
  const auto found = _streams.find(name);
  return found == _streams.end() ? nullptr : found->second.get();
}

Mix_Chunk* SdlAudio::Find(std::string_view name) const {
  const auto found = _clips.find(name);
  return found == _clips.end() ? nullptr : found->second.chunk;
}

AudioChannel& SdlAudio::Sfx() { return *_sfx; }
AudioChannel& SdlAudio::Music() { return *_music; }

// None stands for the default vibration: strength 0.6 for 200 ms.
void SdlAudio::Vibrate() { Haptic(HapticTypes::None); }

void SdlAudio::Haptic(HapticTypes type) {
  const RumbleShape shape = ShapeOf(type);
  Rumble(shape.strength, shape.duration_ms);
}

void SdlAudio::Rumble(float strength, unsigned duration_ms) {
  if (_haptic != nullptr) {
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_haptic), strength, duration_ms);
  }
}
