// The board's services beyond plain pouring: the win test and the hand-over to the win
// popup, undo snapshots, the extra tube, the hint, and the saved challenge board.
#include <algorithm>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "puzzle/BoardAudio.h"
#include "puzzle/ChallengeBoardText.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"

namespace {

// Each title doubles as a clip name: CheckAndGameOver passes it to fantasticAnim, whose clips
// MakeCelebration adds under the same three names, so the two lists must change together.
constexpr std::string_view kCelebrationTitles[] = {"great", "fantastic", "awesome"};
constexpr int kCelebrationTitleCount = static_cast<int>(std::size(kCelebrationTitles));

// The pours of the winning line: one snapshot stays per pour (undo pops its pour's, an
// added tube pops its own at once).
void KeepBestPours(int32_t level, int32_t pours) {
  if (DataManager* data = &DataManager::Instance()) {
    data->playerData.KeepBestPours(level, pours);
    data->RequestSave();
  }
}

}  // namespace

// Refills the scratch list _boardLayers on each call and lets PourRules judge it. Pours change the
// layers when they start, so this can answer true while the winning pour is still being animated.
bool LevelManager::IsBoardWon() {
  _boardLayers.clear();
  for (const TubeController* tube : _holders) _boardLayers.push_back(tube->Layers());
  return PourRules::IsWon(_boardLayers, GameSettingScriptable::Instance().MaxCellLiquidTube);
}

void LevelManager::DecideWin() {
  // OverTheGame calls this again after the celebration; the flag keeps LevelUnlock from rising
  // twice for one win.
  if (_winDecided) return;
  _winDecided = true;
  _winningPours = static_cast<int32_t>(sessionGameModels.size());
  // The progress is kept at once, so that leaving during the celebration cannot lose it.
  if (IsChallengeMode()) {
    // A won challenge records no best pours and unlocks no level; it only drops its saved board,
    // which is finished now.
    RemoveSavedChallengeBoard();
    return;
  }
  KeepBestPours(Level.no, *_winningPours);
  if (!IsReplay) DontDestroyManager::SetLevelUnlock(DontDestroyManager::LevelUnlock() + 1);
}

void LevelManager::CheckAndGameOver() {
  // LockAndCheckWin calls this for each tube that locks, and two may lock close together. The
  // celebration waits until no tube is in Transfer or Receive, and _celebrating keeps it from
  // starting twice.
  if (!_winDecided || _celebrating || LockActionButton()) return;
  _celebrating = true;
  PauseBoardMusic(true);
  if (fantas != nullptr) fantas->SetActive(true);
  PlayBoardSfx("ws_Win");
  const std::string_view title = kCelebrationTitles[Services::Rng().Range(0, kCelebrationTitleCount)];
  TrackEntry* entry = fantasticAnim != nullptr ? fantasticAnim->SetAnimation(0, title, false) : nullptr;
  if (entry == nullptr) {
    // A celebration that cannot play never holds up the end of the level.
    if (fantas != nullptr) fantas->SetActive(false);
    OverTheGame();
    return;
  }
  entry->onComplete = [this](TrackEntry& done) { CongratsOver(done); };
}

void LevelManager::CongratsOver(TrackEntry&) {
  if (fantas != nullptr) fantas->SetActive(false);
  OverTheGame();
}

void LevelManager::OverTheGame() {
  // Once the state is Over, a second call stops here and cannot open the popup again; a
  // celebration that ends during Pause still finishes the level.
  if (CurrentState != State::Playing && CurrentState != State::Pause) return;
  DecideWin();
  CurrentState = State::Over;
  const EWinKind kind = IsChallengeMode() ? EWinKind::Challenge : IsReplay ? EWinKind::Replay : EWinKind::Normal;
  Log::Info("LevelManager: level %d won, win popup type %d", Level.no, static_cast<int>(kind));
  if (_winPopup) _winPopup(kind);
}

void LevelManager::skipbtnHan() {
  if (!IsInPlay()) return;
  // Set directly instead of through DecideWin, so a skipped level gets no best pour count.
  _winDecided = true;
  CurrentState = State::Over;
  DontDestroyManager::SetLevelUnlock(DontDestroyManager::LevelUnlock() + 1);
  if (_winPopup) _winPopup(EWinKind::Normal);
}

// Entry i of a snapshot describes _holders[i], the order RestoreSession relies on.
void LevelManager::SaveSession() {
  SessionGameModel session;
  session.TubeModels.reserve(_holders.size());
  for (const TubeController* tube : _holders) session.TubeModels.push_back(tube->GetData());
  sessionGameModels.push_back(std::move(session));
}

// A tube that has just completed keeps Receive until LockAndCheckWin, so undo and the extra tube
// stay refused during its 0.25 + 2 s of closing as well as during the pour itself.
bool LevelManager::LockActionButton() const {
  return std::any_of(_holders.begin(), _holders.end(), [](const TubeController* tube) {
    return tube->StateTube() == EStateTube::Transfer || tube->StateTube() == EStateTube::Receive;
  });
}

bool LevelManager::LoadLastSession() {
  if (!IsInPlay() || sessionGameModels.empty() || LockActionButton()) return false;
  // RestoreSession takes the snapshot by reference, so it may be popped only afterwards.
  RestoreSession(sessionGameModels.back());
  sessionGameModels.pop_back();
  _pendingHolder = nullptr;
  WatchForDeadEnd();
  return true;
}

void LevelManager::RestoreSession(const SessionGameModel& session) {
  float expectWidth = 0;
  const size_t count = std::min(session.TubeModels.size(), _holders.size());
  const std::vector<Vector2> positions = PositionsForHolders(static_cast<int>(session.TubeModels.size()), expectWidth);
  for (size_t i = 0; i < count; ++i) {
    TubeController& tube = *_holders[i];
    // The order matters: a running movement would overwrite the new position, and SetData takes
    // the tube's resting point from wherever the transform stands.
    tube.StopSequences();
    tube.transform().SetPosition(Vector3(positions[i]));
    tube.SetData(session.TubeModels[i]);
    // Undoing the pour that completed a tube leaves it below capacity, so its cork has to go; full
    // tubes keep theirs as it is.
    if (!tube.IsFull()) tube.UnButton();
  }
}

bool LevelManager::AddTubeEmpty() {
  const int count = static_cast<int>(_holders.size());
  if (!IsInPlay() || LockActionButton() || count >= kMaxTubes || _tubeTemplate == nullptr) return false;
  SessionGameModel board;
  board.TubeModels.reserve(_holders.size() + 1);
  for (const TubeController* tube : _holders) board.TubeModels.push_back(tube->GetData());
  float expectWidth = 0;
  const std::vector<Vector2> positions = PositionsForHolders(count + 1, expectWidth);
  const TubeController* added = CreateHolder(*_tubeTemplate, positions.back(), count, {});
  board.TubeModels.push_back(added->GetData());
  // Older snapshots get the empty tube too, so undoing past this point keeps it: a 12-tube
  // snapshot grows to 13, and RestoreSession then lays out 13 places instead of 12.
  for (SessionGameModel& session : sessionGameModels) session.TubeModels.push_back(added->GetData());
  // Every tube rests in its new place as it is; a picked-up tube is put down there.
  RestoreSession(board);
  _pendingHolder = nullptr;
  _isHintActive = false;
  WatchForDeadEnd();
  return true;
}

void LevelManager::SpendHint() { DontDestroyManager::SetHints(DontDestroyManager::Hints() - 1); }

void LevelManager::SaveDataChallenge() {
  // In a challenge DecideWin has already removed the saved board; saving now would bring a won
  // board back.
  if (_winDecided) return;
  std::vector<TubeModel> tubes;
  tubes.reserve(_holders.size());
  for (const TubeController* tube : _holders) tubes.push_back(tube->GetData());
  RemoveSavedChallengeBoard();  // one saved board per level: an older one would come back later
  DataManager::Instance().playerData.saveSessions.push_back({.level = Level.no, .levelData = WriteChallengeBoardText(Level.no, tubes)});
}

// Erasing the first match is enough, as SaveDataChallenge clears the level's entry before adding a
// new one. Does nothing when none is saved.
void LevelManager::RemoveSavedChallengeBoard() {
  std::vector<SaveSessionGameModel>& sessions = DataManager::Instance().playerData.saveSessions;
  const auto saved = std::find_if(sessions.begin(), sessions.end(),
                                  [this](const SaveSessionGameModel& s) { return s.level == Level.no; });
  if (saved != sessions.end()) sessions.erase(saved);
}
