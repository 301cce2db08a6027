#pragma once
// The prize wheel widget: a wheel of equal pieces that, when its object first becomes
// active and at every PlaySpin, draws a piece at random, turns four full turns plus that
// many pieces clockwise, and announces the end of the spin. It knows nothing of what the
// pieces are worth: a screen reads PieceSelect() when OnSpinCompleted fires.
// Piece 1 is at the pointer at rotation 0; piece k after (k - 1) pieces clockwise.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Tween.h"

class Transform;

class UISpinWheel : public Component {
 public:
  static constexpr float kFullTurns_deg = 1440;  // four full turns before the drawn piece

  int32_t numberPieceOfSpin = 8;
  Transform* spinWheelTF = nullptr;  // the rotating wheel
  float durationRoundWheel = 1.5f;   // seconds, the time unit of a spin
  float angleOfPiece = 45;           // degrees; 360 / numberPieceOfSpin once the widget starts

  // Raised when a spin ends; shared by every wheel.
  static inline Event<> OnSpinCompleted;

  int32_t PieceSelect() const { return pieceSelect; }
  // Draws a piece and spins to it. During a spin, it starts over from rotation 0.
  void PlaySpin();
  // The length of a spin to `piece`: durationRoundWheel x (4 + piece / numberPieceOfSpin).
  float SpinDuration(int32_t piece) const;

 protected:
  void Awake() override;

 private:
  int32_t pieceSelect = 1;
  TweenHandle _spin;
};
