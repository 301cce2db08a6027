/*
 * Connects the player's taps to the board and to the stored help counters. Handlers that would
 * change or leave the board ask it first, then spend a help, open the help offer or load a scene.
 * The counter texts are redrawn through DontDestroyManager's events, subscribed while this
 * component is enabled. Hint mode is dressed up here when it begins and undressed when
 * LevelManager's event reports that it is over.
 */
#include "puzzle/screens/UIGamePlay.h"

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tweens.h"
#include "puzzle/LevelManager.h"
#include "puzzle/screens/UIMoreHelp.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/SceneNames.h"
#include "state/screens/SharedPopups.h"

namespace {

constexpr float kTipPulseScale = 0.9f;
constexpr float kTipPulse_s = 0.6f;
constexpr float kHelpPulseScale = 1.08f;  // the helps that lead out of a dead end
constexpr float kHelpPulse_s = 0.7f;

void PlayButtonSound() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
}

// Without an ads controller this does nothing, so callers go on to load their scene either way.
void AskForInterstitial() {
  if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial(DontDestroyManager::LevelUnlock());
}

void ShowCounter(Text* text, int32_t value) {
  if (text != nullptr) text->text = std::to_string(value);
}

bool InChallengeMode() { return DataManager::Instance().playerData.isChallengeMode; }

}  // namespace

void UIGamePlay::Start() {
  if (InChallengeMode()) _levelText->transform().parent()->gameObject().SetActive(false);
  if (canvasScaler != nullptr) canvasScaler->matchWidthOrHeight = LayoutMatchForScreen(Screen::width(), Screen::height());
  const int32_t level = board->Level.no;
  _levelText->text = "Level " + std::to_string(level);
  BindButtons();
  // Only level 1 starts the music from here; on other levels this screen leaves the music as it
  // is.
  if (level == 1) {
    AudioManager::Instance().PlayMusic("ws_BGM", true, true);
  }
  // Level 2 gives false and level 3 gives true. The extra-tube button is switched on separately
  // below, so it does not wait for level 3.
  buttonGo->SetActive(level > 2);
  _addTubeBtn->onClick.Add(this, [this] { HandleAddTubeBtn_Click(); });
  _addTubeBtn->gameObject().SetActive(true);
  // Each new gameplay screen registers itself with the help offer; OnDestroy clears the pointer
  // only if it still names this screen, so a newer registration survives.
  if (moreHelp != nullptr) moreHelp->gameplay = this;
}

void UIGamePlay::BindButtons() {
  _backBtn->onClick.Add(this, [this] { HandleBackBtn_Click(); });
  _restartBtn->onClick.Add(this, [this] { HandleRestartBtn_Click(); });
  _hintBtn->onClick.Add(this, [this] { HandleHintBtn_Click(); });
  _undoBtn->onClick.Add(this, [this] { HandleUndoBtn_Click(); });
  _settingBtn->onClick.Add(this, [this] { HandleSettingBtn_Click(); });
}

// The events report changes only, so the current counts are also written once here; otherwise a
// count changed while the screen was disabled would stay stale. Subscribing with `this` as owner
// is what lets OnDisable remove them.
void UIGamePlay::OnEnable() {
  DontDestroyManager::OnChangeUndo.Add(this, [this](int32_t value) { ShowCounter(_undoText, value); });
  DontDestroyManager::OnChangeHint.Add(this, [this](int32_t value) { ShowCounter(_hintText, value); });
  DontDestroyManager::OnChangeAddTube.Add(this, [this](int32_t value) { ShowCounter(_tipAddTubeText, value); });
  LevelManager::OnChangeHintActive.Add(this, [this] { OnChangeHintActive(); });
  ShowCounter(_undoText, DontDestroyManager::Undos());
  ShowCounter(_hintText, DontDestroyManager::Hints());
  ShowCounter(_tipAddTubeText, DontDestroyManager::AddTubes());
}

void UIGamePlay::OnDisable() {
  DontDestroyManager::OnChangeUndo.RemoveOwner(this);
  DontDestroyManager::OnChangeHint.RemoveOwner(this);
  DontDestroyManager::OnChangeAddTube.RemoveOwner(this);
  LevelManager::OnChangeHintActive.RemoveOwner(this);
}

void UIGamePlay::OnDestroy() {
  // The help offer outlives the level scene; it must not keep a screen that is gone.
  if (moreHelp != nullptr && moreHelp->gameplay == this) moreHelp->gameplay = nullptr;
}

void UIGamePlay::Update() {
  if (_deadEndBanner == nullptr) return;
  const bool dead = board->IsDeadEndShown();
  // The banner's active flag doubles as the last known state, so ShowDeadEnd runs once per change.
  // Calling it every frame would kill and restart the pulses before they could move.
  if (dead != _deadEndBanner->activeSelf()) ShowDeadEnd(dead);
}

void UIGamePlay::ShowDeadEnd(bool shown) {
  _deadEndBanner->SetActive(shown);
  TweenHandle* pulses[] = {&_undoPulse, &_addTubePulse};
  Button* buttons[] = {_undoBtn, _addTubeBtn};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    // The old pulse is stopped before the scale is reset, or it would write its own scale over the
    // reset. This also puts the buttons back to normal size when the dead end is over.
    DOKill(*pulses[i]);
    buttons[i]->transform().SetLocalScale(Vector3::one());
    if (!shown) continue;
    *pulses[i] = DOScale(buttons[i]->transform(), kHelpPulseScale,
                         {.duration_s = kHelpPulse_s, .ease = Ease::InSine, .loops = -1, .loopType = ELoopType::Yoyo});
  }
}

void UIGamePlay::HandleBackBtn_Click() {
  if (board->IsWinDecided()) return;
  PlayButtonSound();
  AskForInterstitial();
  // The board has to be kept before the scene load, because it belongs to the scene being left.
  if (InChallengeMode()) KeepChallengeBoard();
  DontDestroyManager::LoadScene(scenes::kMenu);
}

// Goes from the board's level number to the challenge entry, and from there to the player's saved
// state for it. If either is missing its pointer stays null and the flag is skipped, but the board
// is still saved and the list still opens.
void UIGamePlay::KeepChallengeBoard() {
  DataManager& store = DataManager::Instance();
  const int32_t level = board->Level.no;
  const auto& challenges = store.levelChallenges;
  const auto entry = std::find_if(challenges.begin(), challenges.end(),
                                  [level](const LevelChallenge& c) { return c.level == level; });
  // Both pointers refer to elements inside DataManager's containers: this screen does not own
  // them, and they hold only while those elements stay in place.
  data = entry != challenges.end() ? &*entry : nullptr;
  saveLevel = nullptr;
  if (data != nullptr) {
    auto& states = store.playerData.levelChallengeUnlock;
    const auto state = std::find_if(states.begin(), states.end(),
                                    [this](const SaveLevelChallenge& s) { return s.level == data->level; });
    if (state != states.end()) saveLevel = &*state;
  }
  if (saveLevel != nullptr) saveLevel->hasDone = false;
  board->SaveDataChallenge();
  ShowChallengePanel();
}

void UIGamePlay::HandleRestartBtn_Click() {
  if (board->IsWinDecided()) return;
  AskForInterstitial();
  // The saved board goes before the reload, so that the old position is no longer in the player
  // record when the level starts again.
  RemoveSavedChallengeBoard();
  const ::Level* level = DontDestroyManager::GetLevel(board->Level.no);
  if (board->IsReplay) {
    DontDestroyManager::LoadReplay(level);  // a replay restarted is still a replay
  } else {
    DontDestroyManager::LoadGame(level);
  }
}

// Runs on every restart, in challenge mode or not. It erases the first session saved for this
// level and does nothing when there is none.
void UIGamePlay::RemoveSavedChallengeBoard() {
  auto& sessions = DataManager::Instance().playerData.saveSessions;
  const int32_t level = board->Level.no;
  const auto saved = std::find_if(sessions.begin(), sessions.end(),
                                  [level](const SaveSessionGameModel& s) { return s.level == level; });
  if (saved != sessions.end()) sessions.erase(saved);
}

void UIGamePlay::HandleSettingBtn_Click() {
  PlayButtonSound();
  ShowSettingPopup();
}

void UIGamePlay::HandleUndoBtn_Click() {
  if (!board->IsInPlay()) return;
  PlayButtonSound();
  if (DontDestroyManager::Undos() <= 0) {
    ShowMoreHelp(EHelpType::Undo);
    return;
  }
  // A use is charged only when the board reports success: 3 undos become 2 on true and stay 3 on
  // false.
  if (board->LoadLastSession()) DontDestroyManager::SetUndos(DontDestroyManager::Undos() - 1);
}

void UIGamePlay::HandleAddTubeBtn_Click() {
  // The sound comes before the checks here, so even a refused tap is heard; undo and hint stay
  // silent when the board is not in play.
  PlayButtonSound();
  if (board->LockActionButton() || !board->IsInPlay()) return;
  if (DontDestroyManager::AddTubes() <= 0) {
    ShowMoreHelp(EHelpType::AddTube);
    return;
  }
  // Refused here only at the tube limit: play and running pours were checked above.
  if (board->AddTubeEmpty()) {
    DontDestroyManager::SetAddTubes(DontDestroyManager::AddTubes() - 1);
  } else {
    ShowTubeLimitNotice();
  }
}

void UIGamePlay::ShowTubeLimitNotice() {
  if (!_tubeLimitNotice) return;
  _tubeLimitNotice->SetActive(true);
  // The pending hide is cancelled first so that a repeated tap gives the full time again: a second
  // tap at 2.0 s keeps the notice up until 4.5 s, where the old timer would have hidden it at 2.5
  // s.
  CancelInvoke(_hideTubeLimitNotice);
  _hideTubeLimitNotice = Invoke(kTubeLimitNotice_s, [this] { _tubeLimitNotice->SetActive(false); }, ETimeKind::Real);
}

void UIGamePlay::HandleHintBtn_Click() {
  if (!board->IsInPlay()) return;
  PlayButtonSound();
  // The lock is taken before the counter is checked, so the empty-counter branch must release it
  // itself; no hint mode starts there, and no event would follow to unlock the buttons.
  SetActionButtonsInteractable(false);
  if (DontDestroyManager::Hints() <= 0) {
    ShowMoreHelp(EHelpType::Hint);
    SetActionButtonsInteractable(true);
    return;
  }
  ShowHintTip();
  SetBackdropAlpha(kHintBackdropAlpha);
  // This handler does not lower the hint counter; it only puts the board into hint mode.
  board->SetIsHintActive(true);
}

void UIGamePlay::SetActionButtonsInteractable(bool interactable) {
  for (Button* button : {_backBtn, _restartBtn, _settingBtn, _undoBtn, _addTubeBtn}) button->interactable = interactable;
}

void UIGamePlay::ShowHintTip() {
  // The hint button is not among the locked ones, so this can run again during hint mode. Stopping
  // the old pulse first keeps two endless tweens from driving the same scale.
  DOKill(_tipPulse);
  _tipHintGO->transform().SetLocalScale(Vector3::one());
  _tipHintGO->SetActive(true);
  _tipPulse = DOScale(_tipHintGO->transform(), kTipPulseScale,
                      {.duration_s = kTipPulse_s, .ease = Ease::Linear, .loops = -1, .loopType = ELoopType::Yoyo});
}

void UIGamePlay::OnChangeHintActive() {
  // The event carries no value, so the board is asked. A switch into hint mode is ignored, because
  // HandleHintBtn_Click sets up that look itself.
  if (board->IsHintActive()) return;
  SetActionButtonsInteractable(true);
  SetBackdropAlpha(kBackdropAlpha);
  DOKill(_tipPulse);
  _tipHintGO->SetActive(false);
}

void UIGamePlay::SetBackdropAlpha(float alpha) {
  if (behindBG != nullptr) behindBG->color = behindBG->color.WithAlpha(alpha);
}

void UIGamePlay::ShowMoreHelp(EHelpType help) {
  // With no help offer attached, a tap on an empty help ends here without any popup.
  if (moreHelp != nullptr) moreHelp->ShowPopup(help);
}
