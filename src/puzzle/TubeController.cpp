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
  _numberLiquid = static_cast<int32_t>(std::min<size_t>(liquidDatas.size(), kTubeSlots));
  _liquidIds.fill(kEmptySlot);
  std::copy_n(liquidDatas.begin(), _numberLiquid, _liquidIds.begin());
  ResetDefaultValue(EStateTube::None);
  SetFillAmountCurrent();
  UpdateTopColorValue();
  UpdateColorOnShader();
  SetStateTube(EStateTube::None);
  _initialized = true;
  LoadMask();
}

bool TubeController::IsFull() const { return _numberLiquid == Capacity(); }

PourRules::Layers TubeController::Layers() const {
  return PourRules::Layers(_liquidIds.data(), static_cast<size_t>(std::clamp(_numberLiquid, 0, kTubeSlots)));
}

void TubeController::UpdateTopColorValue() {
  if (_numberLiquid <= 0) return;
  const PourRules::TopRun run = PourRules::GetTopRun(Layers());
  _topColor = run.color;
  _numberTopLiquid = run.length;
}

int32_t TubeController::GetTopColorValue() const {
  return _numberLiquid <= 0 ? kEmptySlot : _liquidIds[static_cast<size_t>(_numberLiquid - 1)];
}

bool TubeController::IsSuccess() const { return IsFull() && PourRules::IsComplete(Layers(), Capacity()); }

void TubeController::SetStateTube(EStateTube state) {
  if (_stateTube != state) _stateTube = state;
}

bool TubeController::CheckReceiveLiquid(TubeController& holderTranfer) {
  UpdateTopColorValue();
  return PourRules::CanReceive(Layers(), holderTranfer._topColor, Capacity());
}

void TubeController::TransferLiquid(TubeController& holder) {
  _levelManager->SaveSession();
  _collider2d->SetEnabled(false);
  ++_levelManager->CountTubeTransfer;
  SetTransferSortingOrder();
  SetStateTube(EStateTube::Transfer);
  _tubeReceive = &holder;
  GetDirectionRotate();
  // Once a pour is allowed it moves as much of the top run as the target has room for.
  _numberLiquidTransfer = PourRules::HintPourAmount(Layers(), holder.Layers(), Capacity());
  holder.ReceiveLiquid(*this, _numberLiquidTransfer, _topColor);
  _degreeIndex = _numberLiquid - _numberLiquidTransfer;
  StopMoveIfAlready();
  StartRoutine(AsyncTransfer());
}

void TubeController::ReceiveLiquid(TubeController& tubeTransfer, int numberLiquidReceive, int32_t color) {
  SetStateTube(EStateTube::Receive);
  _listTubeTransfer.push_back(&tubeTransfer);
  const int end = std::min(_numberLiquid + numberLiquidReceive, kTubeSlots);
  for (int k = _numberLiquid; k < end; ++k) _liquidIds[static_cast<size_t>(k)] = color;
  _numberLiquid = end;
  UpdateTopColorValue();
  UpdateColorOnShader();
}

void TubeController::EndReceiveLiquid(TubeController& tubeTransfer) {
  std::erase(_listTubeTransfer, &tubeTransfer);
  if (!_listTubeTransfer.empty()) return;
  SetFillAmountCurrent();
  if (IsSuccess()) {
    StartCompletion();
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
  for (InvokeHandle step : _listTween) CancelInvoke(step);
  _listTween.clear();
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
  const Vector3 position = transform().position();
  _pendingPoint = {position.x, position.y + GameSettingScriptable::Instance().MinDistance2Tube * 0.25f};
  _originalPoint = position;
}

TubeModel TubeController::GetData() const {
  return TubeModel{.NumberTube = _numberLiquid,
                   .LiquidIds = _liquidIds,
                   .StateTube = _stateTube == EStateTube::Lock ? EStateTube::Lock : EStateTube::None};
}

void TubeController::SetData(const TubeModel& tubeModel) {
  _numberLiquid = std::clamp(tubeModel.NumberTube, 0, kTubeSlots);
  _liquidIds = tubeModel.LiquidIds;
  ResetDefaultValue(tubeModel.StateTube);
  UpdateTopColorValue();
  UpdateColorOnShader();
  SetFillAmountCurrent();
  if (IsSuccess() && _stateTube != EStateTube::Lock) SetStateTube(EStateTube::Lock);
}
