#include "app/sound/GameAudio.h"

#include <algorithm>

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

namespace {

// Half a second a piece: the stream holds three (the first, two ahead), 265 KB.
constexpr std::size_t kPieceFrames = kSampleRate / 2;
constexpr std::size_t kBlockFrames = 4096;  // made as floats, then converted

}  // namespace

LoopStream::PieceMaker MusicPieces() {
  auto maker = std::make_shared<MusicMaker>();  // shared: a PieceMaker is copyable
  return [maker, block = std::vector<float>(kBlockFrames * 2)](bool fromStart, std::vector<short>& piece) mutable {
    if (fromStart) maker->Rewind();
    piece.resize(kPieceFrames * 2);
    for (std::size_t done = 0; done < kPieceFrames;) {
      const std::size_t frames = std::min(kBlockFrames, kPieceFrames - done);
      maker->Next(block.data(), frames);
      SdlAudio::ToSamples(block.data(), frames * 2, piece.data() + done * 2);
      done += frames;
    }
  };
}
