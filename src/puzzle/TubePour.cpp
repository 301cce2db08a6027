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

float Progress(float t, float duration) { return duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f; }

float Direction(EDirection direction) { return static_cast<float>(static_cast<int>(direction)); }

}  // namespace

float TubeController::GetTimeMove(float distance) { return std::clamp(distance / 3.2f, 0.35f, 1.0f); }

float TubeController::PourDuration(int layersMoving) {
  if (layersMoving <= 1) return 0.5f;
  return layersMoving == 2 ? 0.65f : 0.8f;
}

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

void TubeController::StopSequences() {
  StopAllRoutines();
  _moveRoutine = {};
  _pourRoutine = {};
  _pourPhase = EPourPhase::None;
}

void TubeController::GetDirectionRotate() {
  const bool right = transform().position().x < _tubeReceive->transform().position().x;
  _directionRotate = right ? EDirection::Right : EDirection::Left;
  _rotatePointTR = right ? parts._rightPoint : parts._leftPoint;
}

void TubeController::SetTransferSortingOrder() {
  if (parts._sortingGroup != nullptr) {
    parts._sortingGroup->sorting.order = _sortingOrderGroup + _levelManager->CountTubeTransfer * 20;
  }
}

void TubeController::ResetSortingOrder() {
  if (parts._sortingGroup != nullptr) parts._sortingGroup->sorting.order = _sortingOrderGroup;
}

void TubeController::Tilt(float degreeZ) {
  _degreeZ = degreeZ;
  parts._rotateContentTF->RotateAround(_rotatePointTR->position(), _previousDegreeZ - _degreeZ);
  SetScaleRotate(Settings().ScaleRotateCurve.Evaluate(_degreeZ));
  _previousDegreeZ = _degreeZ;
}

Routine TubeController::AsyncTransfer() {
  const GameSettingScriptable& settings = Settings();
  const float direction = Direction(_directionRotate);
  const int layersBefore = std::clamp(_numberLiquid, 0, kTubeSlots);
  _waterSoundPlayed = false;
  _previousDegreeZ = 0;

  // Phase 1: fly to the target's lip, tilting to just short of the pouring angle.
  _pourPhase = EPourPhase::MoveToTubeReceive;
  Transform* lip = _directionRotate == EDirection::Right ? _tubeReceive->parts._leftPoint
                                                         : _tubeReceive->parts._rightPoint;
  const Vector3 flyStart = transform().position();
  const Vector3 flyEnd = lip->position() + Vector3(0, -kLipDrop, 0);
  const float tilt1 = (settings.DegreeValueTubes[static_cast<size_t>(layersBefore)] - 1.5f) * direction;
  const float duration1 = GetTimeMove(Vector3::Distance(flyStart, flyEnd));
  for (float t = 0; t <= duration1;) {
    t += Time::deltaTime();
    const float k = Progress(t, duration1);
    Tilt(k * tilt1);
    transform().SetPosition(Vector3::Lerp(flyStart, flyEnd, k));
    co_await NextFrame{};
  }
  transform().SetPosition(flyEnd);

  // Phase 2: tilt to the lip angle of the layers that stay; liquid flows while the fill
  // curve lies below the level the source started with.
  _pourPhase = EPourPhase::PourTube;
  const float tilt2Start = _degreeZ;
  const float tilt2 = settings.DegreeValueTubes[static_cast<size_t>(std::clamp(_degreeIndex, 0, kTubeSlots))] * direction;
  const float duration2 = PourDuration(_numberLiquidTransfer);
  const float startFill = settings.FillTubes[static_cast<size_t>(layersBefore)];
  _numberLiquid -= _numberLiquidTransfer;
  for (float t = 0; t <= duration2;) {
    Tilt(tilt2Start + Progress(t, duration2) * (tilt2 - tilt2Start));
    const float level = settings.FillAmountCurve.Evaluate(_degreeZ);
    if (startFill > level + kFlowThreshold) FlowInto(level);
    t += Time::deltaTime() * settings.RotateSpeedCurve.Evaluate(_degreeZ);
    co_await NextFrame{};
  }
  FinishPourTube(tilt2);

  // Phase 3: fly back upright to the resting place.
  _pourPhase = EPourPhase::EndPour;
  const float tilt3 = _degreeZ;
  const Vector3 backStart = transform().position();
  const Vector3 backEnd = _originalPoint;
  const float duration3 = GetTimeMove(Vector3::Distance(backStart, backEnd)) / 1.5f;
  for (float t = 0; t < duration3; t += Time::deltaTime()) {
    const float k = Progress(t, duration3);
    transform().SetPosition(Vector3::Lerp(backStart, backEnd, k));
    Tilt(tilt3 * (1 - k));
    co_await NextFrame{};
  }
  transform().SetPosition(backEnd);
  FinishEndPour();
}

void TubeController::FlowInto(float level) {
  if (!_waterSoundPlayed) {
    PlayBoardSfx(kWaterSounds[std::clamp(_numberLiquidTransfer, 1, 3) - 1]);
    _waterSoundPlayed = true;
  }
  const float old = _fillAmount;
  SetFillAmount(level);
  _tubeReceive->SetFillAmount(_tubeReceive->_fillAmount + (old - level));
  if (parts._wave4Controller != nullptr) parts._wave4Controller->StartWave(_topColor);
  if (_tubeReceive->parts._wave1Controller != nullptr) _tubeReceive->parts._wave1Controller->StartWave(_topColor);
  SetLinePour();
}

void TubeController::FinishPourTube(float endTilt) {
  SetScaleRotate(Settings().ScaleRotateCurve.Evaluate(endTilt));
  SetFillAmountCurrent();
  _tubeReceive->EndReceiveLiquid(*this);
  if (parts._wave4Controller != nullptr) parts._wave4Controller->StopWave();
  if (_tubeReceive->parts._wave1Controller != nullptr) _tubeReceive->parts._wave1Controller->StopWave();
  HideLinePour();
}

void TubeController::FinishEndPour() {
  parts._rotateContentTF->SetLocalRotationZ(0);
  parts._rotateContentTF->SetLocalPosition({0, 0, 0});
  _degreeZ = 0;
  _previousDegreeZ = 0;
  SetScaleRotate(Settings().ScaleRotateCurve.Evaluate(0));
  UpdateTopColorValue();
  _tubeReceive->UpdateTopColorValue();
  --_levelManager->CountTubeTransfer;
  ResetSortingOrder();
  SetStateTube(EStateTube::None);
  _collider2d->SetEnabled(true);
  _pourPhase = EPourPhase::None;
  _pourRoutine = {};
  LoadMask();
}

void TubeController::SetLinePour() {
  LineRenderer* line = parts._lineLiquidLR;
  if (line == nullptr) return;
  const Vector3 pivot = _rotatePointTR->position();
  if (!line->gameObject().activeSelf()) {
    const Color color = BottleColor(_topColor);
    line->startColor = color;
    line->endColor = color;
    line->SetPosition(0, pivot);
    line->gameObject().SetActive(true);
    line->transform().SetRotationZ(0);
  }
  _lineLenght = pivot.y - _tubeReceive->transform().position().y - _tubeReceive->_fillAmount;
  const float length = std::min(_lineLenght * parts.lineLiquidOffset, kStreamMaxLength);
  line->SetPosition(1, pivot - Vector3(0, length, 0));
}

void TubeController::HideLinePour() {
  if (parts._lineLiquidLR != nullptr) parts._lineLiquidLR->gameObject().SetActive(false);
}
