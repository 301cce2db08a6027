/*
 * Draws a piece, then turns the wheel to it in one tween whose end raises OnSpinCompleted; the
 * result is already fixed when the turn starts.
 */
#include "rewards/UISpinWheel.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Tweens.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"

namespace {

// Must agree with kFullTurns_deg: 4 x 360 = 1440.
constexpr float kFullTurnsCount = 4;

}  // namespace

void UISpinWheel::Awake() {
  angleOfPiece = 360.0f / static_cast<float>(numberPieceOfSpin);
  PlaySpin();
}

float UISpinWheel::SpinDuration(int32_t piece) const {
  return durationRoundWheel * (kFullTurnsCount + static_cast<float>(piece) / static_cast<float>(numberPieceOfSpin));
}

void UISpinWheel::PlaySpin() {
  pieceSelect = Services::Rng().Range(1, numberPieceOfSpin + 1);
  if (spinWheelTF == nullptr) return;
  spinWheelTF->SetLocalRotationZ(0);
  // Negative is clockwise. With 8 pieces, piece 3 turns -(45 x 2 + 1440) = -1530 degrees in 1.5 x
  // (4 + 3/8) = 6.5625 s.
  const float turn_deg = -(angleOfPiece * static_cast<float>(pieceSelect - 1) + kFullTurns_deg);
  _spin = DOSequence({.ease = Ease::InSine, .target = &gameObject(), .onComplete = [] { OnSpinCompleted.Invoke(); }})
              .Append(DOLocalRotate(*spinWheelTF, turn_deg, {.duration_s = SpinDuration(pieceSelect), .relative = true}))
              .handle();
}
