#include "app/sound/GameAudio.h"

#include "app/sound/SoundBank.h"
#include "platform/audio/SdlAudio.h"

static_assert(SdlAudio::kSampleRate == kSampleRate, "clips are synthesised at the rate the device takes");

std::unique_ptr<DeferredAudio> OpenGameAudio() {
  return std::make_unique<DeferredAudio>([](const DeferredAudio::Deliver& deliver) {
    for (NamedClip& clip : SynthesiseEffects()) {
      if (!deliver({std::move(clip.name), SdlAudio::ToSamples(clip.buffer.samples)})) return;
    }
    deliver({kMusicName, {}, MusicPieces()});
  });
}

LoopStream::PieceMaker MusicPieces() {
  auto maker = std::make_shared<MusicMaker>();  // shared: a PieceMaker is copyable
  return [maker](bool fromStart) {
    if (fromStart) maker->Rewind();
    return SdlAudio::ToSamples(maker->Next().samples);
  };
}
