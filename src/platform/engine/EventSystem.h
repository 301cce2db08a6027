#pragma once
// Hit-testing of the UI and tap delivery to buttons. A UI raycast finds the top-most
// raycast-target Graphic under a screen point: active and enabled ones only, canvases by
// sortingOrder, within a canvas the last drawn (later sibling, deeper child) first.

#include "platform/engine/Vector.h"

class Button;
class GameObject;
class Graphic;

class EventSystem {
 public:
  // The top-most Graphic under the point (screen pixels), or nullptr.
  static Graphic* RaycastGraphic(Vector2 screenPoint);
  // The button a tap at the point would press: the first Button on the hit object or
  // its parents, interactable; nullptr when the tap hits nothing, something that is not
  // a button, or a non-interactable button.
  static Button* ButtonAt(Vector2 screenPoint);
  // The primary pointer (mouse) is over a UI element.
  static bool IsPointerOverGameObject();
  // The touch with this finger id is over a UI element.
  static bool IsPointerOverGameObject(int fingerId);
};
