#pragma once
// The screen around the board during a level: the level label, the back, restart and
// settings buttons, and the three helps (undo, hint, extra tube) with their counters.
// A help whose counter is empty opens the help offer (UIMoreHelp) for its kind. While
// hint mode is on, every button but the hint's is locked, the backdrop darkens and a tip
// pulses; the board ends hint mode with the next pour, which unlocks them again. Once the
// board's win is decided the buttons do nothing: the celebration hands over to the win
// popup, and neither a help nor a way out may change the won board. When the board proves
// that no win is left, a banner above the helps says so and the undo and extra-tube
// buttons pulse, until the board changes.
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

class Button;
class CanvasScaler;
class GameObject;
class LevelManager;
class SpriteRenderer;
class Text;
class UIMoreHelp;
struct LevelChallenge;
struct SaveLevelChallenge;
enum class EHelpType : int;

class UIGamePlay : public Component {
 public:
  // Backdrop alpha outside and inside hint mode.
  static constexpr float kBackdropAlpha = 0.15f;
  static constexpr float kHintBackdropAlpha = 0.7f;
  static constexpr float kTubeLimitNotice_s = 2.5f;  // real time the refused-tube notice stays up

  // Scene parts, set by the builder.
  LevelManager* board = nullptr;
  Text* _levelText = nullptr;  // "Level N"; its parent is hidden in challenge mode
  Text* _undoText = nullptr;
  Text* _hintText = nullptr;
  Text* _tipAddTubeText = nullptr;
  Button* _backBtn = nullptr;
  Button* _restartBtn = nullptr;
  Button* _settingBtn = nullptr;
  Button* _hintBtn = nullptr;
  Button* _undoBtn = nullptr;
  Button* _addTubeBtn = nullptr;
  GameObject* buttonGo = nullptr;     // the undo and hint buttons, shown from level 3 on
  SpriteRenderer* behindBG = nullptr; // the backdrop hint mode darkens
  GameObject* _tipHintGO = nullptr;   // the pulsing hint tip
  GameObject* _tubeLimitNotice = nullptr;  // why an extra tube was refused, shown for a moment
  GameObject* _deadEndBanner = nullptr;    // "No way to win from here: undo or add a tube"
  CanvasScaler* canvasScaler = nullptr;
  UIMoreHelp* moreHelp = nullptr;     // the help offer (the game manager's)

  // Looked up when the player leaves a challenge level with the back button.
  const LevelChallenge* data = nullptr;
  SaveLevelChallenge* saveLevel = nullptr;

  void HandleBackBtn_Click();
  void HandleRestartBtn_Click();
  void HandleSettingBtn_Click();
  void HandleUndoBtn_Click();
  void HandleAddTubeBtn_Click();
  void HandleHintBtn_Click();
  // Leaving a challenge level unfinished: its card goes back to "go", the board is kept
  // in the player record and the challenge list opens.
  void KeepChallengeBoard();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void BindButtons();
  void SetActionButtonsInteractable(bool interactable);
  void ShowHintTip();
  // The board left hint mode: unlock the buttons, lighten the backdrop, drop the tip.
  void OnChangeHintActive();
  void SetBackdropAlpha(float alpha);
  void ShowMoreHelp(EHelpType help);
  void ShowTubeLimitNotice();
  void RemoveSavedChallengeBoard();
  void ShowDeadEnd(bool shown);

  TweenHandle _tipPulse;
  TweenHandle _undoPulse;
  TweenHandle _addTubePulse;
  InvokeHandle _hideTubeLimitNotice;
};
