/*
 * Gathers the tubes and buttons a tap could land on at this moment, each with its rectangle in
 * screen pixels. Tubes come from the board and are projected through its camera; buttons are found
 * by walking the transforms under each registered canvas. Both are tested at the centre of their
 * rectangle, where the event system must report the button itself, or no graphic over a tube.
 * Entries hold raw pointers, so callers collect again before each use.
 */
#include "app/keyboard/FocusTargets.h"

#include <algorithm>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RegistrySystem.h"
#include "platform/engine/Screen.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"

namespace {

// Smallest side, in pixels, of a control worth focusing (a popup still scaled to 0 is not).
constexpr float kSmallestSide_px = 4;

bool OnScreen(Vector2 point) {
  return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(Screen::width()) &&
         point.y <= static_cast<float>(Screen::height());
}

// An inactive or destroyed object ends the walk for its whole subtree, while a button that fails a
// test still has its children visited.
void CollectButtons(Transform& transform, std::vector<FocusTarget>& out) {
  GameObject& object = transform.gameObject();
  if (!object.activeSelf() || object.isDestroyed()) return;
  if (auto* button = object.GetComponent<Button>(); button != nullptr && button->interactable && button->isActiveAndEnabled()) {
    if (const auto* rect = object.GetComponent<RectTransform>()) {
      const Rect screen = rect->GetScreenRect();
      if (screen.width >= kSmallestSide_px && screen.height >= kSmallestSide_px && OnScreen(screen.center()) &&
          EventSystem::ButtonAt(screen.center()) == button)
        out.push_back({button, nullptr, -1, screen});
    }
  }
  for (Transform* child : transform.children()) {
    if (child->gameObject().GetComponent<Canvas>() == nullptr) CollectButtons(*child, out);  // a canvas of its own is walked as one
  }
}

// The tube's tap box on screen, where it rests (a tube in flight is shown at its place).
Rect TubeScreenRect(const TubeController& tube, const Camera& camera) {
  const Transform& t = tube.transform();
  const auto* collider = tube.gameObject().GetComponent<BoxCollider2D>();
  const Vector2 size = collider != nullptr ? collider->size : Vector2{1, 1};
  const Vector2 offset = collider != nullptr ? collider->offset : Vector2{};
  const Vector3 scale = t.lossyScale();
  const Vector3 at = tube.StateTube() == EStateTube::Transfer ? tube.OriginalPoint() : t.position();
  const Vector3 centre{at.x + offset.x * scale.x, at.y + offset.y * scale.y, at.z};
  const Vector3 half{size.x * scale.x / 2, size.y * scale.y / 2, 0};
  const Vector3 low = camera.WorldToScreenPoint(centre - half);
  const Vector3 high = camera.WorldToScreenPoint(centre + half);
  // A negative scale swaps the corners, so they are put in order here: x of 300 and 200 gives left
  // 200, width 100.
  return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

void CollectTubes(std::vector<FocusTarget>& out) {
  LevelManager* board = LevelManager::Instance();
  if (board == nullptr || board->_camera == nullptr || !board->IsInPlay()) return;
  const std::vector<TubeController*>& holders = board->Holders();
  for (size_t i = 0; i < holders.size(); ++i) {
    const Rect screen = TubeScreenRect(*holders[i], *board->_camera);
    if (!OnScreen(screen.center()) || EventSystem::RaycastGraphic(screen.center()) != nullptr) continue;
    // The index counts skipped tubes too: with tube 1 covered, the list holds 0 and 2.
    out.push_back({nullptr, holders[i], static_cast<int>(i), screen});
  }
}

}  // namespace

// One pointer must be set; with no button, the tube is dereferenced unchecked.
GameObject* FocusTarget::object() const { return button != nullptr ? &button->gameObject() : &tube->gameObject(); }

void CollectFocusTargets(std::vector<FocusTarget>& out) {
  out.clear();
  CollectTubes(out);
  // KeyboardPlay::Back searches from the end of the list, so the front canvas has to be appended
  // last.
  for (Canvas* canvas : Engine::Current().registry().canvases.items()) CollectButtons(canvas->transform(), out);
}
