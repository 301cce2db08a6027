#pragma once
// The game manager's shared popups as the menu and the gameplay screen open them. Each
// call does nothing (and logs one line) while the popup it names is not part of the game.
// The popups of the screens built above this library (collection, challenges, chests)
// are reached through their UIBasicPopup base.
void ShowSettingPopup();
void ShowCoinPopup();
void ShowChallengePanel();
void ShowSpinPopup();
void ShowCollectionPanel();
void ShowChestPopup();
