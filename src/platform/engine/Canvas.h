#pragma once
// A screen-space UI root: it covers the screen, its units are pixels divided by the scale
// factor of its CanvasScaler (1 without one), and its children draw in hierarchy order.
// Canvases of higher sortingOrder are drawn and hit first; equal orders keep the order in
// which they were enabled. Adding a Canvas adds a RectTransform if there is none.

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class CanvasScaler;
class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  float scaleFactor() const;
  RectTransform& rectTransform() const;

  // Where a canvas of this scale factor lies: centred on the screen, scaled by the factor.
  static Transform::Pose ScreenPose(float scaleFactor);
  // Its size in canvas units: the screen's divided by the factor.
  static Vector2 ScreenSize(float scaleFactor);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasScaler;

  void OnAttach() override;
  void OnDetach() override;

  // The object's CanvasScaler, kept up to date as scalers come and go (the scale factor is
  // read for every rectangle worked out, too often to look the scaler up each time).
  const CanvasScaler* _scaler = nullptr;
};
