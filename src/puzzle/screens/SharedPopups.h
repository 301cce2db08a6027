#pragma once
// The game manager's shared popups as the gameplay screen opens them. Each call does
// nothing (and logs one line) while the popup it names is not part of the game.
void ShowSettingPopup();
void ShowCoinPopup();
void ShowChallengePanel();
