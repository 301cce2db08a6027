/*
 * Keeps one process-wide pointer to the installed output and falls back to a silent one while it
 * is null.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/HeadlessAudio.h"

namespace {

// A static inside a function is initialised on first use, so even calls during static start-up
// find it ready.
AudioOutput*& InstalledOutput() {
  static AudioOutput* installed = nullptr;
  return installed;
}

}  // namespace

AudioOutput& ActiveAudioOutput() {
  // Lives on while a device is installed, so going back to it finds its earlier state.
  static HeadlessAudio silent;
  AudioOutput* installed = InstalledOutput();
  return installed ? *installed : silent;
}

void InstallAudioOutput(AudioOutput* output) { InstalledOutput() = output; }
