#pragma once
// The game's sound device with every clip: once started, the desktop device opens and the
// effects and the music are synthesised on a worker thread (the effects first, well before
// the loading screen ends). Install the result with InstallAudioOutput, Start it when the
// first frame is on screen and Pump it every frame; without a sound device the game plays
// silently.

#include <memory>

#include "platform/audio/DeferredAudio.h"

std::unique_ptr<DeferredAudio> OpenGameAudio();
