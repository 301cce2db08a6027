// The motion of a tube: lifting and lowering, and a pour in three phases played by the
// source (fly to the target's lip while tilting, drain while tilting further, fly back
// upright), with the drawing order of pouring tubes and the falling stream.
#include <algorithm>
#include <string_view>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/Time.h"
#include "puzzle/BoardAudio.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"
#include "puzzle/WateWaveController.h"
#include "state/GameSettingScriptable.h"

namespace {

const GameSettingScriptable& Settings() { return GameSettingScriptable::Instance(); }

constexpr std::string_view kWaterSounds[] = {"ws_water_1", "ws_water_2", "ws_water_3"};
constexpr float kLipDrop = 0.2f;          // the source stops this far below the target's lip
constexpr float kStreamMaxLength = 1.23f;
constexpr float kFlowThreshold = 0.005f;  // fill drop below which nothing flows yet
constexpr float kTiltShortOfLip_deg = 1.5f;  // the flight ends this far short of pouring
constexpr float kReturnSpeedUp = 1.5f;       // the flight back takes this much less time
constexpr int kSortingStepPerPour = 20;      // drawing orders between pours in flight

// A zero or negative duration counts as finished, which avoids the division and goes straight to
// the end pose.
float Progress(float t, float duration) { return duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f; }

float Direction(EDirection direction) { return static_cast<float>(static_cast<int>(direction)); }

size_t LayerIndex(int layers) { return static_cast<size_t>(std::clamp(layers, 0, kTubeSlots)); }

}  // namespace

// A distance of 1.6 takes 0.5 s; anything under 1.12 takes 0.35 s and anything over 3.2 takes 1 s.
float TubeController::GetTimeMove(float distance) { return std::clamp(distance / 3.2f, 0.35f, 1.0f); }

float TubeController::GetTimeMoveBack(float distance) { return GetTimeMove(distance) / kReturnSpeedUp; }

float TubeController::PourDuration(int layersMoving) {
  if (layersMoving <= 1) return 0.5f;
  return layersMoving == 2 ? 0.65f : 0.8f;
}

// Replaces a move still under way, starting from wherever the tube is now. Speed is progress per
// second, not distance: a speed of 4 takes a quarter of a second however far the point is.
void TubeController::MoveTo(Vector2 point, float speed) {
  StopMoveIfAlready();
  _moveStart = transform().position();
  _moveEnd = point;
  _moveProgress = 0;
  _moveSpeed = speed;
  _moveRoutine = StartRoutine([this](float delta_s) { return StepMove(delta_s); });
}

bool TubeController::StepMove(float delta_s) {
  _moveProgress = std::min(1.0f, _moveProgress + delta_s * _moveSpeed);
  transform().SetPosition(Vector3::Lerp(_moveStart, Vector3(_moveEnd, 0), _moveProgress));
  return _moveProgress < 1.0f;
}

void TubeController::StopMoveIfAlready() {
  StopRoutine(_moveRoutine);
  _moveRoutine = {};
}

// Ends a pour at whatever step it has reached, so FinishEndPour does not run; the phase and the
// move handle are therefore reset here.
void TubeController::StopSequences() {
  StopAllRoutines();
  _moveRoutine = {};
  _pourPhase = EPourPhase::None;
}

// The pivot is this tube's own lip on the side facing the target. Equal x positions count as left.
void TubeController::GetDirectionRotate() {
  const bool right = transform().position().x < _tubeReceive->transform().position().x;
  _directionRotate = right ? EDirection::Right : EDirection::Left;
  _rotatePointTR = right ? parts._rightPoint : parts._leftPoint;
}

void TubeController::SetTransferSortingOrder() {
  if (parts._sortingGroup != nullptr) {
    // A transfer count of 2 adds 40 to the resting order, which keeps the groups of overlapping
    // pours apart.
    parts._sortingGroup->sorting.order = _sortingOrderGroup + _levelManager->CountTubeTransfer() * kSortingStepPerPour;
  }
}

void TubeController::ResetSortingOrder() {
  if (parts._sortingGroup != nullptr) parts._sortingGroup->sorting.order = _sortingOrderGroup;
}

// RotateAround takes a change of angle, so the last angle applied is kept in _previousDegreeZ and
// must match the content's real rotation. Going from 0 to 30 passes -30. Turning about a lip
// rather than the content's origin also shifts the content's local position, which FollowSurface
// adds to the wave height and FinishEndPour sets back to zero.
void TubeController::Tilt(float degreeZ) {
  _degreeZ = degreeZ;
  parts._rotateContentTF->RotateAround(_rotatePointTR->position(), _previousDegreeZ - _degreeZ);
  SetScaleRotate(Settings().ScaleRotateCurve.Evaluate(_degreeZ));
  _previousDegreeZ = _degreeZ;
}

Routine TubeController::AsyncTransfer() {
  _waterSoundPlayed = false;
  _previousDegreeZ = 0;
  // Phase 1: fly to the target's lip, tilting to just short of the pouring angle.
  _pourPhase = EPourPhase::MoveToTubeReceive;
  const PourFlight there = PlanMoveToTubeReceive();
  // Time advances before the pose is set, so the last pass has t beyond the duration and Progress
  // clamps it to the exact end tilt.
  for (float t = 0; t <= there.duration_s;) {
    t += Time::deltaTime();
    Fly(there, t);
    co_await NextFrame{};
  }
  transform().SetPosition(there.end);
  // Phase 2: tilt to the lip angle of the layers that stay, draining while the fill curve
  // lies below the level the source started with.
  _pourPhase = EPourPhase::PourTube;
  const PourDrain drain = BeginPourTube();
  for (float t = 0; t <= drain.duration_s;) {
    // The step returned is frame time scaled by the rotation speed curve, so the drain's duration
    // is in curve time and the real time differs wherever the curve is not 1.
    t += StepPourTube(drain, t);
    co_await NextFrame{};
  }
  FinishPourTube(drain.endTilt);
  // Phase 3: fly back upright to the resting place.
  _pourPhase = EPourPhase::EndPour;
  const PourFlight back = PlanEndPour();
  for (float t = 0; t < back.duration_s; t += Time::deltaTime()) {
    Fly(back, t);
    co_await NextFrame{};
  }
  transform().SetPosition(back.end);
  FinishEndPour();
}

// The tubes meet at facing lips: a source tilting right flies to the target's left lip, and one
// tilting left to its right lip.
TubeController::PourFlight TubeController::PlanMoveToTubeReceive() const {
  const Transform* lip =
      _directionRotate == EDirection::Right ? _tubeReceive->parts._leftPoint : _tubeReceive->parts._rightPoint;
  PourFlight flight;
  flight.start = transform().position();
  flight.end = lip->position() + Vector3(0, -kLipDrop, 0);
  flight.duration_s = GetTimeMove(Vector3::Distance(flight.start, flight.end));
  flight.startTilt = 0;
  // The table angle is shortened before the sign is applied, so an entry of 60 would give 58.5 to
  // the right and -58.5 to the left.
  flight.endTilt = (Settings().DegreeValueTubes[LayerIndex(_layersBeforePour)] - kTiltShortOfLip_deg) * Direction(_directionRotate);
  return flight;
}

// Starts from the tilt and position actually reached, so the flight back joins the drain without a
// jump.
TubeController::PourFlight TubeController::PlanEndPour() const {
  PourFlight flight;
  flight.start = transform().position();
  flight.end = _originalPoint;
  flight.duration_s = GetTimeMoveBack(Vector3::Distance(flight.start, flight.end));
  flight.startTilt = _degreeZ;
  flight.endTilt = 0;
  return flight;
}

void TubeController::Fly(const PourFlight& flight, float t) {
  const float k = Progress(t, flight.duration_s);
  Tilt(flight.startTilt + (flight.endTilt - flight.startTilt) * k);
  transform().SetPosition(Vector3::Lerp(flight.start, flight.end, k));
}

// The start level comes from the layer count before the pour, while the end angle comes from
// _degreeIndex. StepPourTube compares the curve with that start level to decide when liquid begins
// to leave.
TubeController::PourDrain TubeController::BeginPourTube() {
  const GameSettingScriptable& settings = Settings();
  PourDrain drain;
  drain.startTilt = _degreeZ;
  drain.endTilt = settings.DegreeValueTubes[LayerIndex(_degreeIndex)] * Direction(_directionRotate);
  drain.duration_s = PourDuration(_numberLiquidTransfer);
  drain.startFill = settings.FillTubes[LayerIndex(_layersBeforePour)];
  return drain;
}

// Tilts first, because both the level and the returned time step are read from the curves at the
// new angle. Until the curve falls more than kFlowThreshold below the start level the tube turns
// without losing liquid.
float TubeController::StepPourTube(const PourDrain& drain, float t) {
  const GameSettingScriptable& settings = Settings();
  Tilt(drain.startTilt + Progress(t, drain.duration_s) * (drain.endTilt - drain.startTilt));
  const float level = settings.FillAmountCurve.Evaluate(_degreeZ);
  if (drain.startFill > level + kFlowThreshold) FlowInto(level);
  return Time::deltaTime() * settings.RotateSpeedCurve.Evaluate(_degreeZ);
}

void TubeController::FlowInto(float level) {
  if (!_waterSoundPlayed) {
    // Two layers pick index 1, "ws_water_2"; more than three share the last sound.
    PlayBoardSfx(kWaterSounds[std::clamp(_numberLiquidTransfer, 1, 3) - 1]);
    _waterSoundPlayed = true;
  }
  // Read before SetFillAmount overwrites it. The target gains exactly what the source loses: a
  // drop from 0.50 to 0.47 adds 0.03 there.
  const float old = _fillAmount;
  SetFillAmount(level);
  _tubeReceive->SetFillAmount(_tubeReceive->_fillAmount + (old - level));
  // Called on every flowing step; StartWave ignores the calls after the first while the wave runs.
  if (parts._wave4Controller != nullptr) parts._wave4Controller->StartWave(_pourColor);
  if (_tubeReceive->parts._wave1Controller != nullptr) _tubeReceive->parts._wave1Controller->StartWave(_pourColor);
  SetLinePour();
}

// Replaces the level taken from the curve with the table level for the source's layer count, so
// small errors from frame steps do not carry over into the next pour.
void TubeController::FinishPourTube(float endTilt) {
  SetScaleRotate(Settings().ScaleRotateCurve.Evaluate(endTilt));
  SetFillAmountCurrent();
  _tubeReceive->EndReceiveLiquid(*this);
  if (parts._wave4Controller != nullptr) parts._wave4Controller->StopWave();
  if (_tubeReceive->parts._wave1Controller != nullptr) _tubeReceive->parts._wave1Controller->StopWave();
  HideLinePour();
}

// Clears what the tilt about the lip left in the content's rotation and position, then releases
// the tube. The state and collider are restored before the final board check, which therefore sees
// this tube at rest.
void TubeController::FinishEndPour() {
  parts._rotateContentTF->SetLocalRotationZ(0);
  parts._rotateContentTF->SetLocalPosition({0, 0, 0});
  _degreeZ = 0;
  _previousDegreeZ = 0;
  SetScaleRotate(Settings().ScaleRotateCurve.Evaluate(0));
  _levelManager->EndTransfer();
  // The cork waits for the one source recorded in _corkAfter; another source returning from the
  // same target leaves it alone.
  if (_tubeReceive != nullptr && _tubeReceive->_corkAfter == this) _tubeReceive->SlideCorkIn();
  ResetSortingOrder();
  SetStateTube(EStateTube::None);
  _collider2d->SetEnabled(true);
  _pourPhase = EPourPhase::None;
  LoadMask();
  _levelManager->CheckAndGameOver();  // a won board celebrates once every tube is at rest
}

// Colour and top point are set once, when the line is first shown. The top can stay fixed because
// the drain turns the tube about that same lip without moving it; later steps move just the lower
// end.
void TubeController::SetLinePour() {
  LineRenderer* line = parts._lineLiquidLR;
  if (line == nullptr) return;
  const Vector3 pivot = _rotatePointTR->position();
  if (!line->gameObject().activeSelf()) {
    const Color color = BottleColor(_pourColor);
    line->startColor = color;
    line->endColor = color;
    line->SetPosition(0, pivot);
    line->gameObject().SetActive(true);
    line->transform().SetRotationZ(0);
  }
  // Height from the lip down to the target's surface: a lip at y 3 over a tube at y 1 filled to
  // 0.5 gives 1.5. With an offset factor of 1 the length is then capped at 1.23.
  _lineLenght = pivot.y - _tubeReceive->transform().position().y - _tubeReceive->_fillAmount;
  const float length = std::min(_lineLenght * parts.lineLiquidOffset, kStreamMaxLength);
  line->SetPosition(1, pivot - Vector3(0, length, 0));
}

void TubeController::HideLinePour() {
  if (parts._lineLiquidLR != nullptr) parts._lineLiquidLR->gameObject().SetActive(false);
}
