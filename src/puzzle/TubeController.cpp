/*
 * Carries out the tube's side of each board action: being filled, picked up, poured from or into,
 * and restored from a snapshot. TransferLiquid changes both models first, then starts the source's
 * routine; the target stays in Receive until EndReceiveLiquid has removed its last source, and
 * then rests or begins its completion. Init and SetData both go through ResetDefaultValue, which
 * adopts the transform's current position as the resting place, so a tube must be positioned
 * before either is called.
 */
#include "puzzle/TubeController.h"

#include <algorithm>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/SpriteRenderer.h"
#include "puzzle/BoardAudio.h"
#include "puzzle/LevelManager.h"
#include "puzzle/WateWaveController.h"
#include "state/GameSettingScriptable.h"

namespace {

int Capacity() { return GameSettingScriptable::Instance().MaxCellLiquidTube; }

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

void TubeController::Init(const std::vector<int32_t>& liquidDatas, LevelManager* levelManager,
                          int sortingOrderGroup) {
  if (_initialized) return;
  gameObject().SetActive(true);
  SetActive(parts.button, false);
  _sortingOrderGroup = sortingOrderGroup;
  if (_collider2d == nullptr) _collider2d = gameObject().GetComponent<BoxCollider2D>();
  _levelManager = levelManager;
  _listTubeTransfer.reserve(32);
  _listTween.reserve(4);
  _liquid = PourRules::Tube{};
  // Columns run bottom first, so one longer than kTubeSlots loses its top layers.
  _liquid.count = static_cast<int32_t>(std::min<size_t>(liquidDatas.size(), kTubeSlots));
  std::copy_n(liquidDatas.begin(), _liquid.count, _liquid.slots.begin());
  ResetDefaultValue(EStateTube::None);
  SetFillAmountCurrent();
  UpdateColorOnShader();
  SetStateTube(EStateTube::None);
  _initialized = true;
  LoadMask();
}

bool TubeController::IsFull() const { return _liquid.count == Capacity(); }

bool TubeController::IsSuccess() const { return IsFull() && PourRules::IsComplete(Layers(), Capacity()); }

void TubeController::SetStateTube(EStateTube state) {
  if (_stateTube != state) _stateTube = state;
}

void TubeController::TransferLiquid(TubeController& holder, int amount) {
  // Read before ApplyPour, which uncovers the next colour. With layers 1, 2, 3, 3 and amount 2,
  // _pourColor is 3, _layersBeforePour 4, _numberLiquidTransfer 2 and _degreeIndex 2.
  _pourColor = TopColor();
  _layersBeforePour = _liquid.count;
  PourRules::ApplyPour(_liquid, holder._liquid, amount);
  _numberLiquidTransfer = _layersBeforePour - _liquid.count;
  _degreeIndex = _liquid.count;
  _collider2d->SetEnabled(false);
  _levelManager->BeginTransfer();
  SetTransferSortingOrder();
  SetStateTube(EStateTube::Transfer);
  _tubeReceive = &holder;
  GetDirectionRotate();
  holder.ReceiveLiquid(*this);
  // A lift from StartPending may still be running and would compete with the routine for the
  // tube's position.
  StopMoveIfAlready();
  StartRoutine(AsyncTransfer());
}

void TubeController::ReceiveLiquid(TubeController& tubeTransfer) {
  SetStateTube(EStateTube::Receive);
  _listTubeTransfer.push_back(&tubeTransfer);
  UpdateColorOnShader();  // the new layers' colours, shown as the fill rises
}

void TubeController::EndReceiveLiquid(TubeController& tubeTransfer) {
  std::erase(_listTubeTransfer, &tubeTransfer);
  // Several sources may pour in at once, and the model already holds all their layers, so
  // IsSuccess can be true early; only the last source to finish settles the tube.
  if (!_listTubeTransfer.empty()) return;
  SetFillAmountCurrent();
  if (IsSuccess()) {
    StartCompletion(tubeTransfer);
  } else {
    SetStateTube(EStateTube::None);
  }
}

void TubeController::StartPending() {
  if (_levelManager->IsChallengeMode()) {
    SetActive(parts.ques1, false);
    SetActive(parts.ques2, false);
    SetActive(parts.ques3, false);
  }
  PlayBoardSfx("ws_Pick");
  SetStateTube(EStateTube::Pending);
  MoveTo(_pendingPoint, 5);
}

void TubeController::ClearPending() {
  if (_levelManager->IsChallengeMode()) LoadMask();
  PlayBoardSfx("ws_Put");
  SetStateTube(EStateTube::None);
  MoveTo(_originalPoint.xy(), 5);
}

void TubeController::ResetDefaultValue(EStateTube stateTube) {
  SetStateTube(stateTube);
  ResetDefaultValue();
}

void TubeController::ResetDefaultValue() {
  // Completion steps that are still waiting, such as hiding the smoke, must not run on a tube that
  // has been reset.
  for (InvokeHandle step : _listTween) CancelInvoke(step);
  _listTween.clear();
  _corkAfter = nullptr;
  ResetSortingOrder();
  if (_collider2d != nullptr) _collider2d->SetEnabled(true);
  if (_stateTube == EStateTube::None) {
    if (parts._rotateContentTF != nullptr) parts._rotateContentTF->gameObject().SetActive(true);
    if (parts._tubeSR != nullptr) parts._tubeSR->gameObject().SetActive(true);
    if (parts._liquidSR != nullptr) parts._liquidSR->gameObject().SetActive(true);
    if (parts._smokeSkeAnim != nullptr) parts._smokeSkeAnim->gameObject().SetActive(false);
  }
  if (parts._wave1Controller != nullptr) parts._wave1Controller->StopWave();
  if (parts._wave4Controller != nullptr) parts._wave4Controller->StopWave();
  if (parts._rotateContentTF != nullptr) {
    parts._rotateContentTF->SetLocalPosition({0, 0, 0});
    parts._rotateContentTF->SetLocalRotationZ(0);
  }
  _degreeZ = 0;
  _previousDegreeZ = 0;
  // A tube reset while lifted would take the lifted spot as its home. The pending point lies a
  // quarter of MinDistance2Tube above the rest: a distance of 2 gives 0.5.
  const Vector3 position = transform().position();
  _pendingPoint = {position.x, position.y + GameSettingScriptable::Instance().MinDistance2Tube * 0.25f};
  _originalPoint = position;
}

TubeModel TubeController::GetData() const {
  // Pending, Transfer and Receive are saved as None, since a restored tube is at rest with no pour
  // to resume.
  return TubeModel{.NumberTube = _liquid.count,
                   .LiquidIds = _liquid.slots,
                   .StateTube = _stateTube == EStateTube::Lock ? EStateTube::Lock : EStateTube::None};
}

void TubeController::SetData(const TubeModel& tubeModel) {
  _liquid.count = std::clamp(tubeModel.NumberTube, 0, kTubeSlots);
  _liquid.slots = tubeModel.LiquidIds;
  ResetDefaultValue(tubeModel.StateTube);
  UpdateColorOnShader();
  SetFillAmountCurrent();
  // A complete tube saved before its lock comes back as None, with its completion steps cancelled
  // by the reset above, so it is locked here.
  if (IsSuccess() && _stateTube != EStateTube::Lock) SetStateTube(EStateTube::Lock);
}
