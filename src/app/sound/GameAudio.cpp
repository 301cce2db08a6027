#include "app/sound/GameAudio.h"

#include "app/sound/SoundBank.h"
#include "platform/audio/SdlAudio.h"

static_assert(SdlAudio::kSampleRate == kSampleRate, "clips are synthesised at the rate the device takes");

std::unique_ptr<AudioOutput> OpenGameAudio() {
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
  if (!audio) {
    return nullptr;
  }
  for (NamedClip& clip : SynthesiseEffects()) {
    audio->AddClip(clip.name, clip.buffer.samples);
  }
  NamedClip music = SynthesiseMusic();
  audio->AddClip(music.name, music.buffer.samples);
  return audio;
}
