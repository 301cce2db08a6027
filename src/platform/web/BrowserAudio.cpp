/*
 * Forwards the game's sound and vibration calls to the web page, through Module.decantAudio and
 * navigator.vibrate. Each Channel keeps its settings on the C++ side and is known to the page by a
 * number, 0 for music and 1 for effects; clips are handed over once and then referred to by name.
 * When the page has no decantAudio object, sound calls do nothing and IsPlaying answers false.
 */
#include "platform/web/BrowserAudio.h"

#include <emscripten.h>

namespace {

// Pointers reach JavaScript as byte offsets into the module's memory: the name is decoded here,
// while samples is passed on as a bare offset.
EM_JS(void, JsAddClip, (const char* name, const float* samples, int frames, int rate), {
  if (Module.decantAudio) Module.decantAudio.addClip(UTF8ToString(name), samples, frames, rate);
});
EM_JS(void, JsPlay, (int channel, const char* name, int loop), {
  if (Module.decantAudio) Module.decantAudio.play(channel, UTF8ToString(name), loop !== 0);
});
EM_JS(void, JsOneShot, (int channel, const char* name, float volume), {
  if (Module.decantAudio) Module.decantAudio.oneShot(channel, UTF8ToString(name), volume);
});
EM_JS(void, JsStop, (int channel), {
  if (Module.decantAudio) Module.decantAudio.stop(channel);
});
EM_JS(void, JsPause, (int channel), {
  if (Module.decantAudio) Module.decantAudio.pause(channel);
});
EM_JS(void, JsUnpause, (int channel), {
  if (Module.decantAudio) Module.decantAudio.unpause(channel);
});
EM_JS(void, JsSetGain, (int channel, float gain), {
  if (Module.decantAudio) Module.decantAudio.setGain(channel, gain);
});
EM_JS(int, JsPlaying, (int channel), {
  return Module.decantAudio && Module.decantAudio.playing(channel) ? 1 : 0;
});
// Some browsers have no navigator.vibrate; the call then does nothing.
EM_JS(void, JsVibrate, (int duration_ms), {
  if (navigator.vibrate) navigator.vibrate(duration_ms);
});

// How long a haptic effect of each type shakes a phone.
int HapticDuration_ms(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return 10;
    case HapticTypes::LightImpact: return 15;
    case HapticTypes::MediumImpact: return 25;
    case HapticTypes::Success:
    case HapticTypes::HeavyImpact: return 40;
    case HapticTypes::Warning:
    case HapticTypes::Failure: return 60;
    // None gets the 200 ms below, which is how Vibrate asks for its plain buzz.
    case HapticTypes::None: break;
  }
  return 200;
}

}  // namespace

// One channel: its state here, its sound in the page.
class BrowserAudio::Channel final : public AudioChannel {
 public:
  explicit Channel(int id) : _id(id) {}

  // Stores the name and nothing more; the page hears of it at the next Play.
  void SetClip(std::string_view clipName) override { _clip.assign(clipName); }
  const std::string& Clip() const override { return _clip; }
  void SetVolume(float volume) override {
    // Kept within 0 to 1: 1.4 becomes 1 and -0.2 becomes 0.
    _volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    ApplyGain();
  }
  // Takes effect at the next Play, which passes the flag to the page.
  void SetLoop(bool loop) override { _loop = loop; }
  void SetMute(bool mute) override {
    _mute = mute;
    ApplyGain();
  }
  bool Muted() const override { return _mute; }

  void Play() override {
    _paused = false;
    // A channel without a clip does not count as started.
    _started = !_clip.empty();
    if (_started) JsPlay(_id, _clip.c_str(), _loop ? 1 : 0);
  }
  void PlayOneShot(std::string_view clipName) override {
    // The page reads up to a zero byte, which a string_view does not promise, hence the copy.
    const std::string name(clipName);
    // Leaves _started alone, so a one-shot by itself does not make IsPlaying true.
    JsOneShot(_id, name.c_str(), 1.0f);
  }
  void Stop() override {
    _started = false;
    _paused = false;
    JsStop(_id);
  }
  void Pause() override {
    // Pausing a silent channel must not set _paused, or a later UnPause would try to resume a
    // sound that was not playing.
    if (!IsPlaying()) return;
    _paused = true;
    JsPause(_id);
  }
  void UnPause() override {
    if (!_paused) return;
    _paused = false;
    JsUnpause(_id);
  }
  // The page has the last word because a clip can end by itself, which leaves _started true.
  bool IsPlaying() const override { return _started && !_paused && JsPlaying(_id) != 0; }

 private:
  // Muting sends a gain of 0 but keeps _volume, so unmuting restores the volume, including one set
  // while muted.
  void ApplyGain() { JsSetGain(_id, _mute ? 0.0f : _volume); }

  int _id;
  std::string _clip;
  float _volume = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _started = false;  // Play ran and Stop did not since
  bool _paused = false;
};

BrowserAudio::BrowserAudio() : _music(std::make_unique<Channel>(0)), _sfx(std::make_unique<Channel>(1)) {}

BrowserAudio::~BrowserAudio() = default;

void BrowserAudio::AddClip(const std::string& name, const std::vector<float>& stereo) {
  // A frame is two floats, one for each side, so 96000 floats make 48000 frames.
  JsAddClip(name.c_str(), stereo.data(), static_cast<int>(stereo.size() / 2), kSampleRate);
}

AudioChannel& BrowserAudio::Sfx() { return *_sfx; }
AudioChannel& BrowserAudio::Music() { return *_music; }
void BrowserAudio::Vibrate() { JsVibrate(HapticDuration_ms(HapticTypes::None)); }
void BrowserAudio::Haptic(HapticTypes type) { JsVibrate(HapticDuration_ms(type)); }
