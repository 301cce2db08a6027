#include "puzzle/BoardAudio.h"

#include "state/AudioManager.h"

void PlayBoardSfx(std::string_view sfxName) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(sfxName, true);
}

void PlayBoardVibrate() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayVibrate(HapticTypes::None);
}

void PauseBoardMusic(bool pause) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetPause(pause);
}
