#include "platform/engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending in log space keeps a 2x wider and 2x shorter screen at the same scale.
  const float logWidth = std::log2(screenWidth / referenceResolution.x);
  const float logHeight = std::log2(screenHeight / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::OnAttach() {
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (canvas != nullptr && canvas->_scaler == nullptr) canvas->_scaler = this;
}

void CanvasScaler::OnDetach() {
  // Destroyed on its own: this scaler is gone, so the lookup finds the next one, if any.
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (canvas != nullptr && canvas->_scaler == this) canvas->_scaler = gameObject().GetComponent<CanvasScaler>();
}
