#pragma once
// The desktop sound device, made ready off the main thread: once started, a worker starts
// SDL's audio driver and opens the device (which can wait on the system's sound server
// for a while, or fail) and then runs the clip maker, which hands over clips one by one.
// The window starts it after its first frame, which so shares its cores with nothing. Until the device is there, the two
// channels keep what the game asked of them (clip, volume, loop, mute, playing, paused)
// and apply it when it is; a clip that arrives later starts then if its channel was
// asked to play it. One-shots asked for before their clip exists are dropped: they would
// come late. When the device does not open, the game plays silently and nothing waited.
//
//   DeferredAudio audio([](const DeferredAudio::Deliver& deliver) {
//     deliver({"ws_Btn", SdlAudio::ToSamples(SynthesiseButton())});  // runs on the worker
//   });
//   InstallAudioOutput(&audio);
//   ... once the first frame is on screen: audio.Start();
//   ... every frame, on the main thread: audio.Pump();
//
// Start, Pump and every AudioOutput call belong to the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/LoopStream.h"

class SdlAudio;

class DeferredAudio final : public AudioOutput {
 public:
  // A clip in the device's own sample format (SdlAudio::ToSamples), made on the worker.
  // A looping clip can instead come as the maker of its pieces (played as it is made,
  // LoopStream), with no samples.
  struct Clip {
    std::string name;
    std::vector<short> stereo;  // interleaved, at SdlAudio::kSampleRate
    LoopStream::PieceMaker stream = {};
  };
  // Hands one clip to the device; answers false when the game is closing and the maker
  // should stop.
  using Deliver = std::function<bool(Clip)>;
  using ClipMaker = std::function<void(const Deliver& deliver)>;

  explicit DeferredAudio(ClipMaker makeClips);  // nothing runs until Start
  ~DeferredAudio() override;  // stops the maker after its current clip, closes the device
  DeferredAudio(const DeferredAudio&) = delete;
  DeferredAudio& operator=(const DeferredAudio&) = delete;

  // Starts the worker (once; later calls do nothing).
  void Start();
  // Takes over the device once it has opened, and the clips made since the last call.
  void Pump();
  // The device is open and in use (false while opening, and for good when it failed).
  bool live() const { return _device != nullptr; }
  // The worker has finished: the driver or the device failed, or every clip is made.
  bool settled() const { return _workerDone.load(); }

  AudioChannel& Sfx() override;
  AudioChannel& Music() override;
  void Vibrate() override;
  void Haptic(HapticTypes type) override;

  class Channel;

 private:
  void Work();

  std::unique_ptr<Channel> _sfx;
  std::unique_ptr<Channel> _music;
  ClipMaker _makeClips;
  std::unique_ptr<SdlAudio> _device;  // main thread's, once live
  bool _readyLogged = false;
  bool _driverStarted = false;  // the worker's until it is joined
  // Shared with the worker, under _mutex.
  std::mutex _mutex;
  bool _opened = false;      // the mixer opened the device
  std::vector<Clip> _made;  // clips waiting for Pump
  std::atomic<bool> _stop{false};
  std::atomic<bool> _workerDone{false};
  std::thread _worker;
};
