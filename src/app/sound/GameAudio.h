#pragma once
// The game's sound device with every clip: once started, the desktop device opens and the
// effects are synthesised on a worker thread (well before the loading screen ends); the
// music is then made as it plays, a few bars ahead. Install the result with InstallAudioOutput, Start it when the
// first frame is on screen and Pump it every frame; without a sound device the game plays
// silently.

#include <memory>

#include "platform/audio/DeferredAudio.h"

std::unique_ptr<DeferredAudio> OpenGameAudio();

// The music's pieces in the device's format, round and round the loop, for the stream the
// music plays from. Making it goes once round the loop (to find its loudest sample).
LoopStream::PieceMaker MusicPieces();
