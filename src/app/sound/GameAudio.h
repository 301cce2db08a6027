#pragma once
// The game's sound device with every clip loaded: opens the desktop device, synthesises
// the effects and the music and hands them to it. Install the result with
// InstallAudioOutput; without a sound device it answers nullptr and the game plays silently.

#include <memory>

#include "platform/audio/AudioOutput.h"

std::unique_ptr<AudioOutput> OpenGameAudio();
