#pragma once
// How a canvas scales with the screen: against a reference resolution, matching its
// width (0), its height (1) or a blend between them in log space.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};  // pixels the layout was made for
  float matchWidthOrHeight = 0;             // 0 width .. 1 height

  // Canvas units to pixels for a screen of this size.
  float ScaleFactor(float screenWidth, float screenHeight) const;

 private:
  // Link to and from the object's Canvas (the first scaler of an object is the one used).
  void OnAttach() override;
  void OnDetach() override;
};
