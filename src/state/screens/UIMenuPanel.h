#pragma once
// The menu scene's panel: the play button ("Level N", the level after the last won one,
// or "Play again" with a message once every level is won), the challenge button (locked until `LevelUnlockChallnge` levels are won), the
// coin, settings, shop and chest buttons, and the progress toward the next chest.
// Buttons whose screens the game does not have yet log one line and do nothing.
#include "platform/engine/Component.h"

class Button;
class CanvasScaler;
class GameObject;
class Image;
class Text;

class UIMenuPanel : public Component {
 public:
  // Scene references, set by the builder.
  Button* _playBtn = nullptr;
  Button* _challengeBtn = nullptr;
  Button* _coinBtn = nullptr;
  Button* _settingBtn = nullptr;
  Button* _shopBtn = nullptr;
  Button* _chestBtn = nullptr;
  Button* _levelsBtn = nullptr;  // the level list
  Button* _spinBtn = nullptr;    // the daily prize wheel
  GameObject* _chestProgressBar = nullptr;  // track, fill and text; shown while a chest is ahead
  Image* _chestProgressFill = nullptr;      // 0..1
  Text* _chestProgressText = nullptr;       // "50%"
  Text* playTxt = nullptr;                  // "Level N", or "Play again" once every level is won
  Text* _allLevelsDoneText = nullptr;       // shown once every level is won
  CanvasScaler* canvasScaler = nullptr;
  GameObject* unlockLevelChallenge = nullptr;  // the lock over the challenge button

  // Fills the chest bar from the levels won, the chest catalogue and the chest reached last.
  void ShowLoadingChest();

  void HandlePlayBtn_Click();
  // Where play leads once every level is won: the last level again, as a replay (its win
  // raises no counter), until the level list and the challenge list take this over.
  void PlayAfterTheLastLevel();
  void HandleChallenge_Click();
  void HandleSettingBtn_Click();
  void HandleShopBtn_Click();
  void HandleCoinBtn_Click();
  void HandleChestBtn_Click();
  void HandleLevelsBtn_Click();
  void HandleSpinBtn_Click();

 protected:
  void Start() override;

 private:
  void ConnectButtons();
};
