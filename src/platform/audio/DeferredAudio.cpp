#include "platform/audio/DeferredAudio.h"

#include <SDL2/SDL.h>

#include "platform/audio/SdlAudio.h"
#include "platform/services/Log.h"

// What the game asked of a channel, kept while the device is not there and applied when
// it is; then every call goes through to the device's channel as well.
class DeferredAudio::Channel final : public AudioChannel {
 public:
  explicit Channel(bool music) : _isMusic(music) {}

  // The device's channel from now on (called on the main thread once live).
  void Attach(SdlAudio& device) {
    _live = _isMusic ? &device.Music() : &device.Sfx();
    _live->SetClip(_clip);
    _live->SetVolume(_volume);
    _live->SetLoop(_loop);
    _live->SetMute(_mute);
  }
  // A clip has arrived: the one this channel was asked to play starts now.
  void ClipArrived(const std::string& name) {
    if (_live == nullptr || name != _clip || !_playing) return;
    _live->Play();
    if (_paused) _live->Pause();
  }

  void SetClip(std::string_view clipName) override {
    _clip = clipName;
    if (_live) _live->SetClip(clipName);
  }
  const std::string& Clip() const override { return _clip; }
  void SetVolume(float volume) override {
    _volume = volume;
    if (_live) _live->SetVolume(volume);
  }
  void SetLoop(bool loop) override {
    _loop = loop;
    if (_live) _live->SetLoop(loop);
  }
  void SetMute(bool mute) override {
    _mute = mute;
    if (_live) _live->SetMute(mute);
  }
  bool Muted() const override { return _mute; }
  void Play() override {
    _playing = true;
    _paused = false;
    if (_live) _live->Play();
  }
  void PlayOneShot(std::string_view clipName) override {
    if (_live) _live->PlayOneShot(clipName);
  }
  void Stop() override {
    _playing = false;
    if (_live) _live->Stop();
  }
  void Pause() override {
    _paused = true;
    if (_live) _live->Pause();
  }
  void UnPause() override {
    _paused = false;
    if (_live) _live->UnPause();
  }
  bool IsPlaying() const override {
    if (_live && _live->IsPlaying()) return true;
    return _playing && !_paused && _loop;  // a loop waiting for its clip counts as playing
  }

 private:
  bool _isMusic;
  AudioChannel* _live = nullptr;
  std::string _clip;
  float _volume = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playing = false;
  bool _paused = false;
};

DeferredAudio::DeferredAudio(ClipMaker makeClips)
    : _sfx(std::make_unique<Channel>(false)), _music(std::make_unique<Channel>(true)), _makeClips(std::move(makeClips)) {}

void DeferredAudio::Start() {
  if (!_worker.joinable()) _worker = std::thread([this] { Work(); });
}

DeferredAudio::~DeferredAudio() {
  _stop = true;
  if (_worker.joinable()) _worker.join();
  if (_opened && _device == nullptr) _device = SdlAudio::Adopt();  // opened, never taken over
  _device.reset();  // closes the mixer and the driver
  if (_driverStarted && !_opened) SdlAudio::StopDriver();
}

void DeferredAudio::Work() {
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);  // the game's frames come first on a busy machine
  _driverStarted = SdlAudio::StartDriver();
  const bool opened = _driverStarted && SdlAudio::OpenDevice();
  {
    const std::lock_guard lock(_mutex);
    _opened = opened;
  }
  if (opened) {
    _makeClips([this](DeferredAudio::Clip clip) {
      const std::lock_guard lock(_mutex);
      _made.push_back(std::move(clip));
      return !_stop.load();
    });
  }
  SDL_TLSCleanup();  // SDL's data for this thread (its error text), which it did not start
  _workerDone = true;
}

void DeferredAudio::Pump() {
  std::vector<Clip> made;
  bool allMade = false;
  {
    const std::lock_guard lock(_mutex);
    if (!_opened) return;
    allMade = _workerDone.load();  // read first: every clip made before it is in _made
    made.swap(_made);
  }
  if (_device == nullptr) {
    _device = SdlAudio::Adopt();
    _sfx->Attach(*_device);
    _music->Attach(*_device);
  }
  for (Clip& clip : made) {
    const std::string name = clip.name;
    if (clip.stream) {
      _device->AddStream(std::move(clip.name), std::make_unique<LoopStream>(std::move(clip.stream)));
    } else {
      _device->AddClip(std::move(clip.name), std::move(clip.stereo));
    }
    _sfx->ClipArrived(name);
    _music->ClipArrived(name);
  }
  if (!_readyLogged && allMade) {
    _readyLogged = true;
    Log::Info("audio: every clip ready");  // start-up benchmarks wait for this line
  }
}

AudioChannel& DeferredAudio::Sfx() { return *_sfx; }
AudioChannel& DeferredAudio::Music() { return *_music; }

void DeferredAudio::Vibrate() {
  if (_device) _device->Vibrate();
}

void DeferredAudio::Haptic(HapticTypes type) {
  if (_device) _device->Haptic(type);
}
