/*
 * Finds the topmost graphic under a screen point and turns presses and releases into button
 * clicks. DispatchTaps feeds mouse and touches into Pressed, which remembers the button per
 * pointer, and Released, which clicks it if the pointer is still over the same one.
 * ForgetDestroyed has to run before destroyed buttons are freed, because the remembered presses
 * hold plain pointers.
 */
#include "platform/engine/UiSystem.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RegistrySystem.h"

UiSystem::UiSystem(std::size_t reserve) {
  _sorted.reserve(reserve);
  _presses.reserve(reserve);
}

// Searches in reverse drawing order: last child first, and children before the object's own
// graphics. An inactive object hides its whole subtree, while one without a RectTransform can
// still have children that are hit.
Graphic* UiSystem::HitInTree(Transform& transform, Vector2 point) {
  GameObject& object = transform.gameObject();
  if (!object.activeSelf() || object.isDestroyed()) return nullptr;
  const auto& children = transform.children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (Graphic* hit = HitInTree(**child, point)) return hit;
  }
  const RectTransform* rect = transform.rectTransform();
  if (rect == nullptr) return nullptr;
  const auto& graphics = rect->graphics();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* graphic = *it;
    if (graphic->raycastTarget && graphic->isActiveAndEnabled() && rect->GetScreenRect().Contains(point)) {
      return graphic;
    }
  }
  return nullptr;
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) {
  const auto& canvases = Engine::Current().registry().canvases.items();
  _sorted.assign(canvases.begin(), canvases.end());
  // The sort must be stable: the reversal below relies on equal orders still standing in registry
  // order. Canvases A and B at 5 and C at 3 end up as B, A, C.
  std::stable_sort(_sorted.begin(), _sorted.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  // Equal orders: the canvas enabled later draws later, so it is hit first.
  for (auto first = _sorted.begin(); first != _sorted.end();) {
    auto last = std::find_if(first, _sorted.end(), [&](const Canvas* c) { return c->sortingOrder != (*first)->sortingOrder; });
    std::reverse(first, last);
    first = last;
  }
  for (Canvas* canvas : _sorted) {
    if (Graphic* hit = HitInTree(canvas->transform(), screenPoint)) return hit;
  }
  return nullptr;
}

void UiSystem::Pressed(int pointer, Vector2 point) {
  // Drops a press whose release never arrived, so a pointer has at most one entry.
  std::erase_if(_presses, [&](const Press& p) { return p.pointer == pointer; });
  if (Button* button = EventSystem::ButtonAt(point)) _presses.push_back({pointer, button});
}

void UiSystem::Released(int pointer, Vector2 point) {
  const auto found = std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointer == pointer; });
  if (found == _presses.end()) return;
  Button* pressed = found->button;
  // Erased before the click, so the press is already gone when the button's handlers run.
  _presses.erase(found);
  if (EventSystem::ButtonAt(point) == pressed) pressed->Click();
}

void UiSystem::DispatchTaps(const InputSystem& input) {
  // The mouse shares the list with the fingers under the id -1. Down is handled before up, so a
  // press and release within one frame still click.
  if (input.mouseDown()) Pressed(-1, input.mousePosition());
  if (input.mouseUp()) Released(-1, input.mousePosition());
  for (const Touch& touch : input.touches()) {
    if (touch.phase == ETouchPhase::Began) Pressed(touch.fingerId, touch.position);
    if (touch.phase == ETouchPhase::Ended) Released(touch.fingerId, touch.position);
  }
}

void UiSystem::ForgetDestroyed() {
  std::erase_if(_presses, [](const Press& p) { return p.button->isDestroyed(); });
}
