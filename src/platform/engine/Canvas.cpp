/*
 * Links a canvas to its object's RectTransform and CanvasScaler, lists it in the registry while
 * enabled, and derives its scale, pose and size from the current screen size.
 */
#include "platform/engine/Canvas.h"

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RegistrySystem.h"
#include "platform/engine/Screen.h"

void Canvas::OnAttach() {
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (rect == nullptr) rect = gameObject().AddComponent<RectTransform>();
  rect->_rootCanvas = this;
  // This finds a scaler attached before the canvas; one attached later links itself in
  // CanvasScaler::OnAttach.
  _scaler = gameObject().GetComponent<CanvasScaler>();
}

void Canvas::OnDetach() {
  if (RectTransform* rect = transform().rectTransform()) rect->_rootCanvas = nullptr;
}

void Canvas::OnEnable() { Engine::Current().registry().canvases.Add(*this); }

void Canvas::OnDisable() { Engine::Current().registry().canvases.Remove(*this); }

float Canvas::scaleFactor() const {
  if (_scaler == nullptr) return 1;
  return _scaler->ScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Transform::Pose Canvas::ScreenPose(float scaleFactor) {
  return {{Screen::width() / 2.0f, Screen::height() / 2.0f, 0}, 0, {scaleFactor, scaleFactor, 1}};
}

// At factor 0.5 a 540 x 960 screen measures 1080 x 1920 units, which the scale in ScreenPose
// brings back to 540 x 960 pixels.
Vector2 Canvas::ScreenSize(float scaleFactor) { return {Screen::width() / scaleFactor, Screen::height() / scaleFactor}; }

RectTransform& Canvas::rectTransform() const { return *transform().rectTransform(); }
