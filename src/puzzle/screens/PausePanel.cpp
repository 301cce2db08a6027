/*
 * Pauses a level by switching the board's state and restores it on closing. Show saves the state
 * and sets `_open`; each way out goes through Hide, which restores the board before the closing
 * animation starts.
 */
#include "puzzle/screens/PausePanel.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Log.h"
#include "puzzle/screens/UIGamePlay.h"
#include "state/AudioManager.h"
#include "state/DontDestroyManager.h"
#include "state/SceneNames.h"
#include "state/screens/PanelManager.h"
#include "state/screens/PopupScale.h"

void PausePanel::Start() {
  _closeBtn->onClick.Add(this, [this] { HandleCloseBtn_Click(); });
  _menuBtn->onClick.Add(this, [this] { HandleMenuBtn_Click(); });
  // The pause panel stays open beneath the tutorial, so the board remains paused while the rules
  // are read.
  if (_helpBtn) _helpBtn->onClick.Add(this, [] {
    AudioManager::Instance().PlaySfx("ws_Btn", true);
    PanelManager::ShowTutorial();
  });
}

bool PausePanel::Show() {
  LevelManager* board = LevelManager::Instance();
  // Refusing a second opening matters: it would save Pause as the state to return to, and the
  // board would never resume.
  if (_open || board == nullptr || board->CurrentState != LevelManager::State::Playing) return false;
  _stateBefore = board->CurrentState;
  board->CurrentState = LevelManager::State::Pause;
  _open = true;
  gameObject().SetActive(true);
  ScalePanelIn(scalePanel);
  return true;
}

void PausePanel::Hide() {
  RestoreBoard();
  ScalePanelOut(scalePanel, [this] { gameObject().SetActive(false); });
}

// A pour in flight may have won the level meanwhile (the board is then Over): only a
// board still paused by this panel gets its state back.
void PausePanel::RestoreBoard() {
  if (!_open) return;
  _open = false;
  LevelManager* board = LevelManager::Instance();
  if (board != nullptr && board->CurrentState == LevelManager::State::Pause) board->CurrentState = _stateBefore;
}

void PausePanel::HandleCloseBtn_Click() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  Hide();
}

void PausePanel::HandleMenuBtn_Click() {
  Log::Info("Go to menu");
  const LevelManager* board = LevelManager::Instance();
  // The challenge board is kept before the scene change is requested, while the board still
  // exists. Normal levels skip this step.
  if (gameplay != nullptr && board != nullptr && board->IsChallengeMode()) gameplay->KeepChallengeBoard();
  DontDestroyManager::LoadScene(scenes::kMenu);
  Hide();
}
