#include "app/sound/GameAudio.h"

#include "app/sound/SoundBank.h"
#include "platform/audio/SdlAudio.h"

static_assert(SdlAudio::kSampleRate == kSampleRate, "clips are synthesised at the rate the device takes");

std::unique_ptr<DeferredAudio> OpenGameAudio() {
  return std::make_unique<DeferredAudio>([](const DeferredAudio::Deliver& deliver) {
    for (NamedClip& clip : SynthesiseEffects()) {
      if (!deliver({std::move(clip.name), std::move(clip.buffer.samples)})) return;
    }
    NamedClip music = SynthesiseMusic();
    deliver({std::move(music.name), std::move(music.buffer.samples)});
  });
}
