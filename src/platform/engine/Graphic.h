#pragma once
// Base of the visible UI elements (Image, Text): a colour and whether it catches taps.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

class RectTransform;

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;  // taps on it stop here (and never reach the board)

  // The element's rectangle; a Graphic needs a RectTransform on its object (added on Awake).
  RectTransform& rectTransform() const;

 protected:
  void Awake() override;

 private:
  RectTransform* _rect = nullptr;
};
