#pragma once
// One tube of the board: four slots of liquid, its play state, and the pour it drives.
//
// The rules come from PourRules (top run, receive test, completeness, amounts); this
// class keeps a tube's layers and plays their changes out over frames. A pour changes the
// layers of both tubes at once when it starts (PourRules::ApplyPour); the flight, tilt,
// stream and drain that follow only animate that change, so snapshots, saved boards and
// the dump always read whole pours.
//   TubeController.cpp   layers, states, pick up / put down, starting and receiving pours,
//                        snapshots for undo
//   TubePour.cpp         lift and lower, the three pour phases, drawing order, the stream
//   TubeCompletion.cpp   cork, smoke, sound and lock of a tube that has become complete
//   TubeLiquid.cpp       the values the liquid drawing reads, hidden-layer marks, preview
//
// Where the drawing finds what this tube computes (the renderer only reads these):
//   fill level      _liquidSR->material "_FillAmount"; mask: _liquidSRMask->material
//   shape factor    "_ScaleRotate" on both of those materials
//   slot colours    "_C1".."_C4" on _liquidSR->material (bottom slot first)
//   tilt            _rotateContentTF's local rotation and position (turned about the lip)
//   drawing order   _sortingGroup->sorting.order
//   stream          _lineLiquidLR: positions, colours; shown while its object is active
//   cork, smoke     button's transform and active flag; _smokeSkeAnim's object and clip
//   question marks  active flags of ques1..ques3 and of the mask object
//   waves           the wave objects' active flags, tile positions and tile colours
// Tubes are built by MakeTube (TubeFactory.h), which fills TubeParts.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"
#include "puzzle/TubeModel.h"
#include "solver/PourRules.h"

class BoxCollider2D;
class GameObject;
class LevelManager;
class LineRenderer;
class SkeletonAnimation;
class SortingGroup;
class SpriteRenderer;
class Transform;
class WateWaveController;

// The named parts of a tube template, found once when the tube is built.
struct TubeParts {
  Transform* _rotateContentTF = nullptr;  // tilting content: glass, liquid, mask, waves, lips
  Transform* _leftPoint = nullptr;        // left lip (pivot of a pour to the left)
  Transform* _rightPoint = nullptr;       // right lip
  SortingGroup* _sortingGroup = nullptr;
  LineRenderer* _lineLiquidLR = nullptr;  // the falling stream, world points
  float lineLiquidOffset = 1;             // stream length factor of the template
  GameObject* button = nullptr;           // the cork
  Transform* startPos = nullptr;          // the cork's hidden position
  Transform* finalPos = nullptr;          // the cork's closed height
  SkeletonAnimation* _smokeSkeAnim = nullptr;
  SpriteRenderer* _tubeSR = nullptr;
  SpriteRenderer* _liquidSR = nullptr;      // liquid material
  SpriteRenderer* _liquidSRMask = nullptr;  // mask material (challenge mode)
  GameObject* quesGroup = nullptr;          // holds the three question marks
  GameObject* ques1 = nullptr;              // over the third layer
  GameObject* ques2 = nullptr;              // over the second layer
  GameObject* ques3 = nullptr;              // over the bottom layer
  WateWaveController* _wave1Controller = nullptr;  // receive wave
  WateWaveController* _wave4Controller = nullptr;  // pour-out wave
  SkeletonAnimation* _pourWaterAnim = nullptr;     // splash, played once per wave start
  SkeletonAnimation* _waterLoopAnim = nullptr;     // loop while a wave runs
};

// Which part of a pour the tube is playing.
enum class EPourPhase { None, MoveToTubeReceive, PourTube, EndPour };

class TubeController : public Component {
 public:
  TubeParts parts;

  // Fills the tube from a column (bottom first, at most four) for `levelManager`, with
  // `sortingOrderGroup` as its drawing order base, and activates it. A second call does
  // nothing. A complete column starts in None, not Lock.
  void Init(const std::vector<int32_t>& liquidDatas, LevelManager* levelManager, int sortingOrderGroup);

  // --- model
  bool IsEmpty() const { return _liquid.count == 0; }
  bool IsFull() const;
  bool IsSuccess() const;            // full of one colour
  PourRules::Layers Layers() const { return _liquid.layers(); }  // the filled slots, bottom first
  // Colour and length of the top run, from the layers as they are now (kNoColor and 0
  // for an empty tube).
  PourRules::TopRun TopRun() const { return PourRules::GetTopRun(Layers()); }
  int32_t TopColor() const { return TopRun().color; }

  // --- pours
  // Starts a pour of `amount` layers (decided by the board with PourRules) from this tube
  // into `holder`: both tubes' layers change now, in one step; the animation follows.
  void TransferLiquid(TubeController& holder, int amount);
  void EndReceiveLiquid(TubeController& tubeTransfer);

  // --- picking up
  void StartPending();
  void ClearPending();
  // Back to rest at the current position; with a state, that state first.
  void ResetDefaultValue();
  void ResetDefaultValue(EStateTube stateTube);

  // --- snapshots (undo)
  TubeModel GetData() const;
  void SetData(const TubeModel& tubeModel);

  // --- motion
  // Moves to `point` (z to 0) over 1 / speed seconds, replacing a running movement.
  void MoveTo(Vector2 point, float speed);
  void StopMoveIfAlready();
  // Stops every per-frame sequence of the tube (undo cuts lifts short).
  void StopSequences();
  static float GetTimeMove(float distance);  // distance / 3.2 held to 0.35 .. 1.0 s
  static float GetTimeMoveBack(float distance);  // the flight back: GetTimeMove / 1.5
  static float PourDuration(int layersMoving);  // 0.5, 0.65 or 0.8 s on the pour's clock
  void UnButton();  // hides the cork back at its start position

  // --- liquid values (the drawing reads them from the materials)
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float value);
  float ScaleRotate() const { return _scaleRotate; }
  void SetScaleRotate(float value);
  float DegreeZ() const { return _degreeZ; }
  void SetFillAmountCurrent();
  void UpdateColorOnShader();
  void LoadMask();
  void SetChallengeMarksVisible(bool visible);  // the board shows them only in challenge mode
  // The colour of a colour id in the settings' ColorBottles (white for an unknown id).
  static Color BottleColor(int32_t id);

  // --- read by the board, the dump and tests
  EStateTube StateTube() const { return _stateTube; }
  void SetStateTube(EStateTube state);
  int32_t NumberLiquidTransfer() const { return _numberLiquidTransfer; }
  EDirection DirectionRotate() const { return _directionRotate; }
  EPourPhase PourPhase() const { return _pourPhase; }
  Vector3 OriginalPoint() const { return _originalPoint; }
  Vector2 PendingPoint() const { return _pendingPoint; }
  int SortingOrderGroup() const { return _sortingOrderGroup; }
  const std::vector<TubeController*>& ListTubeTransfer() const { return _listTubeTransfer; }

  // Preview of the curves: swings the content between upright and -90 degrees.
  bool _isTest = false;
  float _timeSpeed = 2;
  float _angleTest = 0;
  int _test = -1;

 protected:
  void Update() override;

 private:
  // A flight of the pour: to the target's lip, or back to rest.
  struct PourFlight {
    Vector3 start;
    Vector3 end;
    float duration_s = 0;
    float startTilt = 0;  // degrees
    float endTilt = 0;
  };
  // The drain phase: its tilts, its length on the pour's clock and the starting fill.
  struct PourDrain {
    float startTilt = 0;
    float endTilt = 0;
    float duration_s = 0;
    float startFill = 0;
  };

  void ReceiveLiquid(TubeController& tubeTransfer);
  // TubePour.cpp
  void GetDirectionRotate();
  void SetTransferSortingOrder();
  void ResetSortingOrder();
  Routine AsyncTransfer();
  PourFlight PlanMoveToTubeReceive() const;
  PourFlight PlanEndPour() const;
  void Fly(const PourFlight& flight, float t);
  PourDrain BeginPourTube();
  float StepPourTube(const PourDrain& drain, float t);  // answers how far the pour's clock moved
  void FinishPourTube(float endTilt);
  void FinishEndPour();
  void FlowInto(float level);
  void Tilt(float degreeZ);
  void SetLinePour();
  void HideLinePour();
  bool StepMove(float delta_s);
  // TubeCompletion.cpp
  void StartCompletion(const TubeController& lastSource);
  void SlideCorkIn();
  void FinishCompletion();
  void LockAndCheckWin();
  // TubeLiquid.cpp
  void StepPreview(float delta_s);

  PourRules::Tube _liquid;  // the layers: the tube's model
  // The pour this tube plays out as its source, as it was when it started: the colour
  // that flows (stream, waves), the layers moving and the layers before and after it.
  int32_t _pourColor = kEmptySlot;
  int32_t _numberLiquidTransfer = 0;
  int32_t _layersBeforePour = 0;
  int32_t _degreeIndex = 0;
  EStateTube _stateTube = EStateTube::None;
  TubeController* _tubeReceive = nullptr;
  std::vector<TubeController*> _listTubeTransfer;  // sources pouring in, in start order
  LevelManager* _levelManager = nullptr;
  bool _initialized = false;
  BoxCollider2D* _collider2d = nullptr;
  Vector3 _originalPoint;
  Vector2 _pendingPoint;
  int _sortingOrderGroup = 0;

  // Motion and drawing values.
  float _degreeZ = 0;
  float _previousDegreeZ = 0;  // tilt the content was last turned to
  EDirection _directionRotate = EDirection::Right;
  Transform* _rotatePointTR = nullptr;
  float _lineLenght = 0;
  float _fillAmount = 0;
  float _scaleRotate = 1;
  bool _waterSoundPlayed = false;
  EPourPhase _pourPhase = EPourPhase::None;
  RoutineHandle _moveRoutine;
  Vector3 _moveStart;
  Vector2 _moveEnd;
  float _moveProgress = 0;
  float _moveSpeed = 0;
  std::vector<InvokeHandle> _listTween;  // pending steps of the completion sequence
  // The source whose glass still hangs over this completed tube's mouth: the cork slides in
  // once that source is back at rest (compared only, never followed).
  const TubeController* _corkAfter = nullptr;
};
