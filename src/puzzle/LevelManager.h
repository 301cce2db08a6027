#pragma once
// The board of one level: it takes the level handed over by the scene flow, builds one
// tube per column, lays the tubes out and fits the camera, turns taps into pick-ups and
// pours, and offers the helps around them.
//   LevelManager.cpp       creation, layout, input, taps, tutorial marks
//   LevelManagerHelps.cpp  win test and hand-over, undo, extra tube, hint, saved challenge boards
//   BoardDeadEnd.cpp       the dead-end search after each change of the board
//   BoardDump.cpp          the board as the headless driver's dump prints it
// One board exists per level scene, reachable through Instance().

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector.h"
#include "puzzle/DeadEndWatch.h"
#include "puzzle/TubeModel.h"
#include "puzzle/WinKind.h"
#include "solver/PourRules.h"
#include "state/Level.h"

class Button;
class Camera;
class GameObject;
class SkeletonAnimation;
class TubeController;
struct TrackEntry;
struct TubeTemplate;

class LevelManager : public Component {
 public:
  enum class State : int32_t { None = 0, Playing = 1, Over = 2, Pause = 3 };

  // Largest number of tubes once extra tubes are added.
  static constexpr int kMaxTubes = static_cast<int>(kMaxLevelTubes);

  // The current board, or nullptr outside the level scene.
  static LevelManager* Instance() { return _instance; }
  // Raised each time IsHintActive is assigned (the gameplay screen follows it).
  static Event<> OnChangeHintActive;

  // Scene parts, set by the level scene's builder before the first frame.
  Camera* _camera = nullptr;
  SkeletonAnimation* handAnim = nullptr;  // level-1 pointer
  GameObject* _checkGO = nullptr;
  GameObject* _uncheckGO = nullptr;
  GameObject* tutorial_click = nullptr;
  GameObject* tutorial_pour = nullptr;
  GameObject* fantas = nullptr;                 // the win celebration
  SkeletonAnimation* fantasticAnim = nullptr;   // its title: clips "great", "fantastic", "awesome"
  Button* btnskip = nullptr;
  // Shows the win popup for a normal or a challenge win. Set by whoever builds the popup;
  // until then the hand-over is only logged.
  std::function<void(EWinKind kind)> _winPopup;

  // The level being played (the saved board's, in a challenge that was left unfinished).
  ::Level Level;
  State CurrentState = State::None;
  bool IsReplay = false;  // a won level played again: its win moves no counter
  std::vector<SessionGameModel> sessionGameModels;  // undo snapshots, oldest first

  // Taps and helps are taken: the board is playing and its win is not yet decided.
  bool IsInPlay() const { return CurrentState == State::Playing && !_winDecided; }
  // The last pour has made the board won (the celebration may still be playing); from
  // then on nothing changes the board and no help is spent.
  bool IsWinDecided() const { return _winDecided; }
  // Pours of the line that won the board, undone pours taken off; nothing before the win
  // and for a skipped level.
  std::optional<int32_t> WinningPours() const { return _winningPours; }

  // --- building
  void LoadLevel();
  // Positions of `totalTube` tubes in board order; also fits the camera.
  std::vector<Vector2> PositionsForHolders(int totalTube, float& expectWidth);

  // --- input
  void OnClickHolder(TubeController& holder);
  // Skips the level while it is in play: counts it won and shows the win popup.
  void skipbtnHan();

  // --- pours in flight, counted by the board as tubes start and end pouring out
  int CountTubeTransfer() const { return _countTubeTransfer; }
  void BeginTransfer() { ++_countTubeTransfer; }
  void EndTransfer() { --_countTubeTransfer; }

  // --- helps
  bool IsHintActive() const { return _isHintActive; }
  void SetIsHintActive(bool active);
  // A tube has locked or come back from a pour: once the win is decided and nothing runs
  // on the board any more, the celebration starts.
  void CheckAndGameOver();
  // The celebration title has finished.
  void CongratsOver(TrackEntry& entry);
  void OverTheGame();
  void SaveSession();
  // Undo: restores the last snapshot; false (nothing changed) when refused.
  bool LoadLastSession();
  // A pour or a completion runs somewhere on the board.
  bool LockActionButton() const;
  // Adds an empty tube and rests every tube in its new place; false (nothing changed, no
  // snapshot) outside play, while a pour or completion runs, and at kMaxTubes.
  bool AddTubeEmpty();
  // Keeps the board as the level's saved challenge board in the player record (replacing
  // an older one); done by itself when the application quits during a challenge; nothing
  // once the win is decided.
  void SaveDataChallenge();
  bool IsChallengeMode() const;

  // --- dead end: proven that no win is left from the board as it stands; shown once no
  // pour runs any more, and only while the board is in play
  bool IsDeadEndShown() const;
  const DeadEndWatch& DeadEnd() const { return *_deadEnd; }

  // --- read by the app, the driver and tests
  const std::vector<TubeController*>& Holders() const { return _holders; }
  TubeController* PendingHolder() const { return _pendingHolder; }
  // Screen point (pixels, origin lower left) at the centre of tube `index`.
  std::optional<Vector2> TubeScreenPoint(int index) const;
  // {"level","state","pending","countTubeTransfer","winDecided","hintActive","cameraSize","tubes":[...]}
  nlohmann::json DumpBoard() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool TakeLevel();
  const TubeTemplate* FindTemplate() const;
  void TakeSavedChallengeBoard();
  TubeController* CreateHolder(const TubeTemplate& tubeTemplate, Vector2 position, int index,
                               const std::vector<int32_t>& values);
  void HideTutorial();
  void ShowLevelOneHand();
  void PickUp(TubeController& holder);
  void TapWithPending(TubeController& holder);
  int PourAmountFor(const TubeController& source, const TubeController& target) const;
  void PourFromPending(TubeController& target, int amount);
  bool IsBoardWon();
  void DecideWin();
  void SpendHint();
  void TutorialAfterPending(TubeController& picked);
  void ShowMarkAbove(GameObject* mark, const TubeController& tube) const;
  TubeController* TubeAtPointer() const;
  void RestoreSession(const SessionGameModel& session);
  void RemoveSavedChallengeBoard();
  void WatchForDeadEnd();

  static inline LevelManager* _instance = nullptr;
  const TubeTemplate* _tubeTemplate = nullptr;  // the current skin's, found when the board is built
  std::vector<TubeController*> _holders;
  TubeController* _pendingHolder = nullptr;
  bool _isHintActive = false;
  int _countTubeTransfer = 0;
  bool _winDecided = false;
  std::optional<int32_t> _winningPours;
  bool _celebrating = false;
  std::vector<PourRules::Layers> _boardLayers;  // reused by the win test
  std::optional<DeadEndWatch> _deadEnd;          // made on Awake, with the services' worker
};

// Name of a board state as the dump prints it ("Playing", ...).
const char* BoardStateName(LevelManager::State state);
