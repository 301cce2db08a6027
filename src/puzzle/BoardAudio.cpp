/*
 * Each call goes straight to the shared AudioManager instance, and nothing is remembered between
 * calls.
 */
#include "puzzle/BoardAudio.h"

#include "state/AudioManager.h"

void PlayBoardSfx(std::string_view sfxName) {
  AudioManager::Instance().PlaySfx(sfxName, true);
}

void PlayBoardVibrate() {
  AudioManager::Instance().PlayVibrate(HapticTypes::None);
}

void PauseBoardMusic(bool pause) {
  AudioManager::Instance().SetPause(pause);
}
