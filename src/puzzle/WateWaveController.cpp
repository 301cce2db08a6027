/*
 * Runs the moving surface of a tube's liquid during a pour. StartWave shows the row, colours it
 * and starts the splash and loop effects; from then on LateUpdate first sets the row's height from
 * the tube's tilt or fill, then scrolls the tiles, until StopWave hides it. The order of
 * _waveObjects is shared state: placing and recycling both rely on it running from left to right.
 */
#include "puzzle/WateWaveController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "puzzle/TubeController.h"
#include "state/GameSettingScriptable.h"

namespace {

constexpr float kCurveWaveLift = 0.013f;  // the curve rule sits this far above the curve

// Gives null for a missing effect, and the callers then skip the recolouring.
SpriteRenderer* EffectSprite(SkeletonAnimation* effect) {
  return effect != nullptr ? effect->gameObject().GetComponentInChildren<SpriteRenderer>(true) : nullptr;
}

}  // namespace

void WateWaveController::Start() { PlaceTiles(); }

// Positions follow from the index alone: with _xPos at -0.2 and a spacing of 0.256, the third tile
// sits at 0.312.
void WateWaveController::PlaceTiles() {
  for (size_t i = 0; i < _waveObjects.size(); ++i) {
    _waveObjects[i]->transform().SetLocalPosition({_xPos + _distanceWave * static_cast<float>(i), 0, 0});
  }
}

// The early return lets a pour call this on every step without restarting the splash. The splash
// plays once, while the loop repeats until the wave stops.
void WateWaveController::StartWave(int32_t liquidId) {
  if (_isRunning) return;
  _isRunning = true;
  gameObject().SetActive(true);
  SetColorWave(liquidId);
  FollowSurface();  // already this frame: the first frames after showing start late
  if (_tubeController == nullptr) return;
  if (SkeletonAnimation* splash = _tubeController->parts._pourWaterAnim) splash->SetAnimation(0, "animation", false);
  if (SkeletonAnimation* loop = _tubeController->parts._waterLoopAnim) loop->SetAnimation(0, "animation", true);
}

void WateWaveController::StopWave() {
  _isRunning = false;
  gameObject().SetActive(false);
}

void WateWaveController::SetColorWave(int32_t liquidId) {
  color = TubeController::BottleColor(liquidId);
  if (_tubeController != nullptr) {
    if (SpriteRenderer* splash = EffectSprite(_tubeController->parts._pourWaterAnim)) UpdatePourColor(*splash);
    if (SpriteRenderer* loop = EffectSprite(_tubeController->parts._waterLoopAnim)) UpdateWaterColor(*loop);
  }
  for (SpriteRenderer* tile : _waveObjects) tile->color = color;
}

void WateWaveController::UpdateWaterColor(SpriteRenderer& renderer) const { renderer.color = color; }

void WateWaveController::UpdatePourColor(SpriteRenderer& renderer) const { renderer.color = color; }

// After the pour's step has moved the fill and the tilt, so the wave rides on the
// surface drawn this frame rather than on the last one.
void WateWaveController::LateUpdate() {
  if (!_isRunning) return;
  FollowSurface();
  Scroll(Time::deltaTime());
}

void WateWaveController::FollowSurface() {
  if (_tubeController == nullptr) return;
  const GameSettingScriptable& settings = GameSettingScriptable::Instance();
  const TubeController& tube = *_tubeController;
  Vector3 local = transform().localPosition();
  if (_isPosYWithCurve) {
    // Tilting about a lip moves the content up or down, so its offset is added to the curve's
    // height.
    const float contentY = tube.parts._rotateContentTF != nullptr ? tube.parts._rotateContentTF->localPosition().y : 0;
    local.y = settings.PositionYWave4Curve.Evaluate(tube.DegreeZ()) + contentY + kCurveWaveLift;
  } else {
    // A fill of 0.5 puts the row at 0.625 with the default offset.
    local.y = tube.FillAmount() + _yPosWhenFill0;
  }
  transform().SetLocalPosition(local);
  if (tube._isTest && !tube.IsEmpty()) SetColorWave(tube.TopColor());
}

void WateWaveController::Scroll(float delta_s) {
  if (_waveObjects.empty()) return;
  const GameSettingScriptable& settings = GameSettingScriptable::Instance();
  const float factor = _tubeController != nullptr ? settings.RotateSpeedCurve.Evaluate(_tubeController->DegreeZ()) : 1.0f;
  // SpeedWave is a divisor, so a larger value scrolls more slowly. With SpeedWave 1, a random part
  // of 0.2 and a factor of 1, a frame of 0.012 s moves the row by 0.01.
  const float step = delta_s / (settings.SpeedWave + Services::Rng().Range(0.1f, 0.3f)) * factor;
  // Read back from the first tile rather than from _xPos, because a wrap puts another tile first
  // without updating _xPos.
  _xPos = _waveObjects.front()->transform().localPosition().x - step;
  PlaceTiles();
  // With the defaults, a first tile at -0.26 has passed -0.256; the last one is at 0.508, so the
  // first moves to 0.764.
  if (_xPos < -_distanceWave * static_cast<float>(_scrollWave)) {
    const Vector3 last = _waveObjects.back()->transform().localPosition();
    _waveObjects.front()->transform().SetLocalPosition(last + Vector3(_distanceWave, 0, 0));
    // Keeps the vector in left-to-right order; otherwise the next PlaceTiles would put the moved
    // tile back on the left.
    std::rotate(_waveObjects.begin(), _waveObjects.begin() + 1, _waveObjects.end());
  }
}
