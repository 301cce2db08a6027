#pragma once
// A screen-space UI root: it covers the screen, its units are pixels divided by the scale
// factor of its CanvasScaler (1 without one), and its children draw in hierarchy order.
// Canvases of higher sortingOrder are drawn and hit first; equal orders keep the order in
// which they were enabled. Adding a Canvas adds a RectTransform if there is none.

#include "platform/engine/Component.h"

class CanvasScaler;
class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  float scaleFactor() const;
  RectTransform& rectTransform() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAttach() override;
  void OnDetach() override;
};
