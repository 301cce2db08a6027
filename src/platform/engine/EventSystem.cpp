/*
 * Answers which UI element lies under a screen point by handing the point to the running engine's
 * UI raycast. The pointer queries take their positions from the current frame's input state.
 */
#include "platform/engine/EventSystem.h"

#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputSystem.h"
#include "platform/engine/UiSystem.h"

Graphic* EventSystem::RaycastGraphic(Vector2 screenPoint) { return Engine::Current().ui().Raycast(screenPoint); }

Button* EventSystem::ButtonAt(Vector2 screenPoint) {
  Graphic* hit = RaycastGraphic(screenPoint);
  if (hit == nullptr) return nullptr;
  Button* button = hit->gameObject().GetComponentInParent<Button>();
  // The parent search has stopped at the nearest Button, so a non-interactable one hides an
  // interactable one higher up.
  return button != nullptr && button->interactable && button->isActiveAndEnabled() ? button : nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  return RaycastGraphic(Engine::Current().input().mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  for (const Touch& touch : Engine::Current().input().touches()) {
    if (touch.fingerId == fingerId) return RaycastGraphic(touch.position) != nullptr;
  }
  // A finger with no touch in this frame reads as not over the UI.
  return false;
}
