/*
 * Awake registers the board, Start takes the handed-over level, and LoadLevel builds the tubes
 * from it; without a level or a tube template the player is sent back to the menu. From then on
 * Update turns a press into a tube and passes it to OnClickHolder, where _pendingHolder decides
 * whether the tap picks up, puts down, switches or pours. A pour saves a snapshot, moves the
 * liquid, ends any active hint, and then either decides the win or starts a new dead-end search.
 * Once the win is decided IsInPlay turns false and taps are ignored.
 */
#include "puzzle/LevelManager.h"

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "puzzle/BoardLayout.h"
#include "puzzle/TubeController.h"
#include "puzzle/TubeFactory.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/OrvMobileUtils.h"
#include "state/SceneNames.h"

namespace {

const Vector3 kHandOffset{0.02f, -0.3f, 0};
const Vector3 kMarkOffset{0, 0.68f, 0};

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

Event<> LevelManager::OnChangeHintActive;

const char* BoardStateName(LevelManager::State state) {
  switch (state) {
    case LevelManager::State::None: return "None";
    case LevelManager::State::Playing: return "Playing";
    case LevelManager::State::Over: return "Over";
    case LevelManager::State::Pause: return "Pause";
  }
  return "None";
}

void LevelManager::Awake() {
  _instance = this;
  // LoadLevel, run from Start, finishes by posting a search through this watch, so it has to exist
  // by then.
  _deadEnd.emplace(Services::Worker());
  // No interstitial cuts into a pour: one asked for meanwhile waits until the board is still.
  if (AdsController* ads = AdsController::Instance())
    ads->HoldInterstitialsWhile(this, [this] { return LockActionButton(); });
  DontDestroyManager::OnQuit.Add(this, [this] {
    if (IsChallengeMode()) SaveDataChallenge();  // an unfinished challenge board is kept
  });
}

void LevelManager::OnDestroy() {
  // Both this handler and the interstitial hold captured this board, so they are taken back here;
  // left in place, they would call into a destroyed object.
  DontDestroyManager::OnQuit.RemoveOwner(this);
  if (AdsController* ads = AdsController::Instance()) ads->ReleaseInterstitialHold(this);
  // The test keeps an old board from clearing the pointer when a newer board has already put
  // itself there.
  if (_instance == this) _instance = nullptr;
}

void LevelManager::Start() {
  if (!TakeLevel()) return;
  if (btnskip != nullptr) btnskip->onClick.Add(this, [this] { skipbtnHan(); });
  LoadLevel();
}

bool LevelManager::TakeLevel() {
  const std::optional<::Level>& handed = DontDestroyManager::LoadGameData.Level;
  // A level without columns is refused like a missing one, so LoadLevel does not start from an
  // empty board.
  if (!handed || handed->map.empty()) {
    Log::Warn("LevelManager: no level with tubes was handed to the board; back to the menu");
    DontDestroyManager::LoadScene(scenes::kMenu);
    return false;
  }
  // A copy, so a saved challenge board can later replace Level while the handed-over data stays as
  // it was.
  Level = *handed;
  IsReplay = DontDestroyManager::LoadGameData.Replay;
  return true;
}

void LevelManager::SetIsHintActive(bool active) {
  _isHintActive = active;
  OnChangeHintActive.Invoke();
}

bool LevelManager::IsChallengeMode() const {
  return DataManager::Instance().playerData.isChallengeMode;
}

const TubeTemplate* LevelManager::FindTemplate() const {
  return GameSettingScriptable::Instance().FindTubeTemplate(DontDestroyManager::TubeCurrent());
}

void LevelManager::LoadLevel() {
  _tubeTemplate = FindTemplate();
  if (_tubeTemplate == nullptr) {
    Log::Error("LevelManager: no tube template \"Tube-%d\"; back to the menu", DontDestroyManager::TubeCurrent());
    DontDestroyManager::LoadScene(scenes::kMenu);
    return;
  }
  // Must run before the layout: it may replace Level, and the number of columns in Level.map
  // decides how many positions are computed and how many tubes are made.
  TakeSavedChallengeBoard();
  HideTutorial();
  float expectWidth = 0;
  const std::vector<Vector2> positions = PositionsForHolders(static_cast<int>(Level.map.size()), expectWidth);
  _holders.reserve(kMaxTubes);
  const bool challenge = IsChallengeMode();
  for (size_t i = 0; i < Level.map.size(); ++i) {
    TubeController* tube = CreateHolder(*_tubeTemplate, positions[i], static_cast<int>(i), Level.map[i].values);
    tube->SetChallengeMarksVisible(challenge);
  }
  for (TubeController* tube : _holders) tube->LoadMask();
  _isHintActive = false;
  SetActive(fantas, false);
  _countTubeTransfer = 0;
  _winDecided = false;
  _winningPours.reset();
  _celebrating = false;
  _boardLayers.reserve(kMaxTubes);
  sessionGameModels.clear();
  if (Level.no == 1) ShowLevelOneHand();
  // Set once the tubes stand and the counters are reset, because IsInPlay lets taps through from
  // this moment.
  CurrentState = State::Playing;
  WatchForDeadEnd();  // a saved challenge board may have been left with no way to win
}

// In challenge mode, swaps Level for the board saved under the same level number. Without a usable
// save the level's entry from the level table is taken, and if that is missing too, Level stays as
// it was handed over.
void LevelManager::TakeSavedChallengeBoard() {
  PlayerData& record = DataManager::Instance().playerData;
  if (!record.isChallengeMode) return;
  std::vector<SaveSessionGameModel>& sessions = record.saveSessions;
  const auto saved = std::find_if(sessions.begin(), sessions.end(),
                                  [this](const SaveSessionGameModel& s) { return s.level == Level.no; });
  std::optional<::Level> board;
  if (saved != sessions.end()) {
    LevelParseResult parsed =
        ParseLevel(saved->levelData, static_cast<int>(GameSettingScriptable::Instance().ColorBottles.size()));
    if (parsed.level) {
      board = std::move(parsed.level);
    } else {
      Log::Warn("LevelManager: saved challenge board of level %d dropped: %s", Level.no, parsed.error.c_str());
    }
    // The entry is used up whether or not it parsed, so a broken save is not tried again. An
    // unfinished board gets a new entry from SaveDataChallenge.
    sessions.erase(saved);
  }
  if (!board) {
    if (const ::Level* table = DontDestroyManager::GetLevel(Level.no)) board = *table;
  }
  if (board) Level = std::move(*board);
}

std::vector<Vector2> LevelManager::PositionsForHolders(int totalTube, float& expectWidth) {
  // The casts keep the fraction: 1080 by 1920 gives 0.5625, where integer division would give 0.
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  HolderLayout layout = ComputeHolderLayout(totalTube, GameSettingScriptable::Instance().MinDistance2Tube, aspect);
  if (_camera != nullptr) _camera->orthographicSize = layout.cameraSize;
  expectWidth = layout.expectWidth;
  // The move is spelled out because returning a member of a local object would otherwise copy the
  // vector.
  return std::move(layout.positions);
}

TubeController* LevelManager::CreateHolder(const TubeTemplate& tubeTemplate, Vector2 position, int index,
                                           const std::vector<int32_t>& values) {
  TubeController* tube = MakeTube(transform(), tubeTemplate, Vector3(position), "Holder " + std::to_string(index));
  // The index given to the tube is also its place in _holders, as LoadLevel creates the tubes in
  // order from 0.
  tube->Init(values, this, index);
  _holders.push_back(tube);
  return tube;
}

void LevelManager::HideTutorial() {
  if (handAnim != nullptr) handAnim->gameObject().SetActive(false);
  SetActive(_checkGO, false);
  SetActive(_uncheckGO, false);
  SetActive(tutorial_click, false);
  SetActive(tutorial_pour, false);
}

void LevelManager::ShowLevelOneHand() {
  SetActive(tutorial_click, true);
  if (handAnim == nullptr || _holders.size() < 2) return;  // the tutorial needs two tubes
  handAnim->gameObject().SetActive(true);
  handAnim->transform().SetPosition(_holders[1]->transform().position() + kHandOffset);
}

void LevelManager::Update() {
  if (!IsInPlay() || !Input::GetMouseButtonDown(0)) return;
  // A press over the user interface belongs to the interface and must not also reach a tube behind
  // it.
  if (OrvMobileUtils::IsPointerOverGameObject()) return;
  if (TubeController* tube = TubeAtPointer()) OnClickHolder(*tube);
}

TubeController* LevelManager::TubeAtPointer() const {
  if (_camera == nullptr) return nullptr;
  const Vector3 world = _camera->ScreenToWorldPoint(Input::mousePosition());
  BoxCollider2D* hit = Physics2D::OverlapPoint(world.xy());
  return hit != nullptr ? hit->gameObject().GetComponent<TubeController>() : nullptr;
}

void LevelManager::OnClickHolder(TubeController& holder) {
  const EStateTube state = holder.StateTube();
  // Tubes that are pouring out or locked ignore the tap, and a picked tube stays picked. A
  // receiving tube passes this test because it may still be the target of another pour; it just
  // cannot be picked up. Play is checked again here since this method can be called without going
  // through Update.
  if (!IsInPlay() || state == EStateTube::Transfer || state == EStateTube::Lock) return;
  if (Level.no == 1 && handAnim != nullptr) handAnim->gameObject().SetActive(false);
  if (_pendingHolder != nullptr) {
    TapWithPending(holder);
  } else if (!holder.IsEmpty() && state != EStateTube::Receive) {
    PickUp(holder);
    TutorialAfterPending(holder);
  }
}

void LevelManager::PickUp(TubeController& holder) {
  _pendingHolder = &holder;
  holder.StartPending();
}

void LevelManager::TapWithPending(TubeController& holder) {
  TubeController& picked = *_pendingHolder;
  if (Level.no == 1) {
    SetActive(_checkGO, false);
    SetActive(tutorial_click, true);
    SetActive(tutorial_pour, false);
  } else if (Level.no == 2) {
    SetActive(_checkGO, false);
    SetActive(_uncheckGO, false);
  }
  // A second tap on the picked tube puts it down. Returning here keeps the tube from being tested
  // as its own pour target, and on level 1 leaves the click hint visible, ready for a new first
  // tap.
  if (&holder == &picked) {
    picked.ClearPending();
    _pendingHolder = nullptr;
    return;
  }
  // An amount of 0 means the pour is not allowed, and the tap is then read as choosing another
  // tube.
  if (const int amount = PourAmountFor(picked, holder); amount > 0) {
    PourFromPending(holder, amount);
  } else if (holder.StateTube() != EStateTube::Receive) {
    // Switch the selection; a receiving tube is never picked up, so the tap on one leaves
    // the picked tube where it is.
    picked.ClearPending();
    PickUp(holder);
  }
  SetActive(tutorial_click, false);
}

int LevelManager::PourAmountFor(const TubeController& source, const TubeController& target) const {
  const int capacity = GameSettingScriptable::Instance().MaxCellLiquidTube;
  // A hint lets this one pour ignore the colour rule; a full target still takes nothing.
  return _isHintActive ? PourRules::HintPourAmount(source.Layers(), target.Layers(), capacity)
                       : PourRules::PourAmount(source.Layers(), target.Layers(), capacity);
}

void LevelManager::PourFromPending(TubeController& target, int amount) {
  TubeController& source = *_pendingHolder;
  _pendingHolder = nullptr;
  const bool hintSpent = _isHintActive;
  // Taken before the liquid moves, so that undo returns to the board as it stood before this pour.
  SaveSession();
  source.TransferLiquid(target, amount);
  if (hintSpent) SpendHint();
  // Runs after every pour, hint or not, so OnChangeHintActive is raised each time.
  SetIsHintActive(false);
  // The win test and the dead-end search read the layers as soon as TransferLiquid returns, so
  // they count on the layers being updated by then and not when the pour has played out.
  if (IsBoardWon()) {
    DecideWin();
    // A won board needs no search, and forgetting also makes one still running for the previous
    // board stale.
    _deadEnd->Forget();
  } else {
    WatchForDeadEnd();
  }
}

void LevelManager::TutorialAfterPending(TubeController& picked) {
  if (Level.no != 1 && Level.no != 2) return;
  // Finds the first tube in board order that is not the picked one: picking tube 0 gives tube 1,
  // picking any other gives tube 0.
  const auto other = std::find_if(_holders.begin(), _holders.end(), [&](TubeController* t) { return t != &picked; });
  if (other == _holders.end()) return;
  if (Level.no == 1) {
    ShowMarkAbove(_checkGO, **other);
    SetActive(tutorial_click, false);
    SetActive(tutorial_pour, true);
    return;
  }
  // Level 2 shows its marks only when the first tube is picked, which makes the other tube number
  // 1.
  if (_holders.size() < 3 || _holders.front() != &picked) return;  // the marks need three tubes
  // A full tube 1 can take nothing, so the check mark moves to tube 2; otherwise tube 1 gets the
  // check mark and tube 2 the other one.
  if ((*other)->IsFull()) {
    ShowMarkAbove(_checkGO, *_holders[2]);
  } else {
    ShowMarkAbove(_checkGO, *_holders[1]);
    ShowMarkAbove(_uncheckGO, *_holders[2]);
  }
}

void LevelManager::ShowMarkAbove(GameObject* mark, const TubeController& tube) const {
  if (mark == nullptr) return;
  mark->SetActive(true);
  mark->transform().SetPosition(tube.transform().position() + kMarkOffset);
}

std::optional<Vector2> LevelManager::TubeScreenPoint(int index) const {
  // Without a camera, or for an index outside the board, the answer is empty, so callers must test
  // it before use.
  if (_camera == nullptr || index < 0 || static_cast<size_t>(index) >= _holders.size()) return std::nullopt;
  return _camera->WorldToScreenPoint(_holders[static_cast<size_t>(index)]->transform().position()).xy();
}
