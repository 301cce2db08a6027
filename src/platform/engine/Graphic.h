#pragma once
// Base of the visible UI elements (Image, Text): a colour and whether it catches taps.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

class RectTransform;

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;  // taps on it stop here (and never reach the board)

  // The element's rectangle, or nullptr if it was destroyed on its own. Adding a Graphic
  // adds a RectTransform when the object has none.
  RectTransform* rectTransform() const;

 private:
  void OnAttach() override;
};
