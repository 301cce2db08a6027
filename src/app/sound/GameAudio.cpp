#include "app/sound/GameAudio.h"

#include "app/sound/SoundBank.h"
#include "platform/audio/SdlAudio.h"

static_assert(SdlAudio::kSampleRate == kSampleRate, "clips are synthesised at the rate the device takes");

namespace {

// The music in the device's format, converted piece by piece as it is made: the whole loop
// is never held as floats.
std::vector<short> MusicSamples() {
  MusicMaker maker;
  std::vector<short> track;
  track.reserve(maker.LoopFrames() * 2);
  for (std::size_t piece = 0; piece < maker.PieceCount(); ++piece) {
    const std::vector<short> samples = SdlAudio::ToSamples(maker.Next().samples);
    track.insert(track.end(), samples.begin(), samples.end());
  }
  return track;
}

}  // namespace

std::unique_ptr<DeferredAudio> OpenGameAudio() {
  return std::make_unique<DeferredAudio>([](const DeferredAudio::Deliver& deliver) {
    for (NamedClip& clip : SynthesiseEffects()) {
      if (!deliver({std::move(clip.name), SdlAudio::ToSamples(clip.buffer.samples)})) return;
    }
    deliver({kMusicName, MusicSamples()});
  });
}
