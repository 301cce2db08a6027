#pragma once
// Sounds and vibration of the board, played through the sound service. Effects that
// cannot play (no sound service in this run) never hold up the board's logic.

#include <string_view>

// Plays an effect once, over whatever plays.
void PlayBoardSfx(std::string_view sfxName);
// The device's plain vibration (haptic kind None), when vibration is switched on.
void PlayBoardVibrate();
// Pauses (true) or resumes the music.
void PauseBoardMusic(bool pause);
