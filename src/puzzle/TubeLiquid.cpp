// The values the liquid drawing reads: fill level and shape factor on the liquid and mask
// materials, the four slot colours, the hidden-layer mask with its question marks, and
// the preview swing used to judge the curves.
#include <algorithm>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "puzzle/TubeController.h"
#include "state/GameSettingScriptable.h"

namespace {

constexpr std::string_view kSlotColorNames[kTubeSlots] = {"_C1", "_C2", "_C3", "_C4"};

const GameSettingScriptable& Settings() { return GameSettingScriptable::Instance(); }

// Counts outside 0..kTubeSlots read the nearest end of the table, so a count of 4 is still a valid
// index and gives the full level.
float FillForLayers(int layers) { return Settings().FillTubes[static_cast<size_t>(std::clamp(layers, 0, kTubeSlots))]; }

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

// Negative ids, kEmptySlot among them, and ids past the end of the palette give white instead of
// reading out of bounds.
Color TubeController::BottleColor(int32_t id) {
  const std::vector<Color>& colors = Settings().ColorBottles;
  return id >= 0 && static_cast<size_t>(id) < colors.size() ? colors[static_cast<size_t>(id)] : Color::white();
}

// The value is kept even without a renderer, because the pour, the stream length and the receive
// wave read _fillAmount back. The mask is not touched: its level comes from LoadMask.
void TubeController::SetFillAmount(float value) {
  _fillAmount = value;
  if (parts._liquidSR != nullptr) parts._liquidSR->material.SetFloat("_FillAmount", value);
}

void TubeController::SetScaleRotate(float value) {
  _scaleRotate = value;
  if (parts._liquidSR != nullptr) parts._liquidSR->material.SetFloat("_ScaleRotate", value);
  if (parts._liquidSRMask != nullptr) parts._liquidSRMask->material.SetFloat("_ScaleRotate", value);
}

void TubeController::SetFillAmountCurrent() { SetFillAmount(FillForLayers(_liquid.count)); }

void TubeController::UpdateColorOnShader() {
  if (parts._liquidSR == nullptr) return;
  for (int k = 0; k < kTubeSlots; ++k) {
    const int32_t id = _liquid.slots[static_cast<size_t>(k)];
    // An empty slot leaves the material's previous colour in place.
    if (id >= 0) parts._liquidSR->material.SetColor(kSlotColorNames[k], BottleColor(id));
  }
}

// Everything below the top run of one colour counts as hidden. With 4 layers and a top run of 1,
// hidden is 3, so the mask fills to three layers and all three marks show; with a top run of 3,
// only ques3 on the bottom layer stays.
void TubeController::LoadMask() {
  const int hidden = std::clamp(_liquid.count - TopRun().length, 0, kTubeSlots);
  if (parts._liquidSRMask != nullptr) {
    parts._liquidSRMask->material.SetFloat("_FillAmount", FillForLayers(hidden));
    // Once hidden the mask stays hidden for the level; only the board shows it.
    if (IsEmpty() || hidden == 0) parts._liquidSRMask->gameObject().SetActive(false);
  }
  SetActive(parts.ques1, hidden >= 3);
  SetActive(parts.ques2, hidden >= 2);
  SetActive(parts.ques3, hidden >= 1);
}

void TubeController::SetChallengeMarksVisible(bool visible) {
  if (parts._liquidSRMask != nullptr) parts._liquidSRMask->gameObject().SetActive(visible);
  SetActive(parts.quesGroup, visible);
}

void TubeController::Update() {
  if (_isTest) StepPreview(Time::deltaTime());
}

// Swings the angle between 0 and -90, with _test as the direction. Each limit is tested together
// with the direction moving towards it, so an overshoot to -91 turns the swing round once and
// cannot flip it back on the next step.
void TubeController::StepPreview(float delta_s) {
  _angleTest += _timeSpeed * delta_s * static_cast<float>(_test);
  if (_test == -1 && _angleTest <= -90) {
    _test = 1;
  } else if (_test == 1 && _angleTest >= 0) {
    _test = -1;
  }
  if (parts._rotateContentTF != nullptr) parts._rotateContentTF->SetLocalRotationZ(_angleTest);
  _degreeZ = _angleTest;
  SetScaleRotate(Settings().ScaleRotateCurve.Evaluate(_degreeZ));
  SetFillAmount(Settings().FillAmountCurve.Evaluate(_degreeZ));
}
