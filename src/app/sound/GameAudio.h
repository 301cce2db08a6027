#pragma once
// The game's sound device with every clip: the desktop device opens and the effects and
// the music are synthesised on a worker thread, so the window's first frame waits for
// neither (the effects come first, well before the loading screen ends). Install the
// result with InstallAudioOutput and Pump it every frame; without a sound device the
// game plays silently.

#include <memory>

#include "platform/audio/DeferredAudio.h"

std::unique_ptr<DeferredAudio> OpenGameAudio();
