#include "app/keyboard/KeyboardPlay.h"

#include <cmath>
#include <limits>

#include "app/Scenes.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"

namespace {

constexpr int kRingCanvasOrder = 30000;  // above the popups and the adverts
constexpr float kRingMargin_px = 6;      // the ring stands this far outside its target
// A step sideways counts this much more than a step along the arrow, so the arrow keeps
// to its row or column when there is anything that way.
constexpr float kSidewaysWeight = 2.5f;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

void KeyboardPlay::KeyDown(EKey key) {
  CollectFocusTargets(_targets);
  switch (key) {
    case EKey::Left: Move({-1, 0}); break;
    case EKey::Right: Move({1, 0}); break;
    case EKey::Up: Move({0, 1}); break;
    case EKey::Down: Move({0, -1}); break;
    case EKey::Return:
    case EKey::Space: Press(); break;
    case EKey::Escape: Back(); break;
    case EKey::CtrlZ: PressNamed("UIGamePlay._undoBtn"); break;
    case EKey::R: PressNamed("UIGamePlay._restartBtn"); break;
    case EKey::H: PressNamed("UIGamePlay._hintBtn"); break;
    case EKey::T: PressNamed("UIGamePlay._addTubeBtn"); break;
  }
  PlaceRing();
}

std::string KeyboardPlay::FocusName() const {
  const FocusTarget* target = Focused();
  if (target == nullptr) return "";
  return target->button != nullptr ? target->object()->name() : "tube " + std::to_string(target->tubeIndex);
}

const FocusTarget* KeyboardPlay::Focused() const {
  if (_focus == nullptr) return nullptr;
  for (const FocusTarget& target : _targets)
    if (target.object() == _focus) return &target;
  return nullptr;
}

// From the focus to the nearest target the arrow points at. With no focus yet, the first
// arrow only shows one (InitialTarget).
void KeyboardPlay::Move(Vector2 direction) {
  _shown = true;
  const FocusTarget* from = Focused();
  if (from == nullptr) {
    if (const FocusTarget* first = InitialTarget()) _focus = first->object();
    return;
  }
  const FocusTarget* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const FocusTarget& target : _targets) {
    const Vector2 d = target.screen.center() - from->screen.center();
    const float along = Dot(d, direction);
    if (&target == from || along < 1) continue;
    const float score = along + kSidewaysWeight * std::abs(d.x * direction.y - d.y * direction.x);
    if (score < bestScore) {
      bestScore = score;
      best = &target;
    }
  }
  if (best != nullptr) _focus = best->object();
}

// The board's first tube, else the largest control in front (a popup's main button).
const FocusTarget* KeyboardPlay::InitialTarget() const {
  const FocusTarget* best = nullptr;
  for (const FocusTarget& target : _targets) {
    if (target.tube != nullptr) return &target;  // tubes come first, in board order
    if (best == nullptr || target.screen.width * target.screen.height > best->screen.width * best->screen.height)
      best = &target;
  }
  return best;
}

void KeyboardPlay::Press() {
  const FocusTarget* target = Focused();
  if (target == nullptr) {
    Move({0, 0});  // nothing focused yet: the key shows the focus first
    return;
  }
  if (target->button != nullptr) {
    target->button->Click();
  } else if (LevelManager* board = LevelManager::Instance()) {
    board->OnClickHolder(*target->tube);
  }
}

void KeyboardPlay::Back() {
  for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {  // the last drawn is in front
    if (it->button != nullptr && it->button->cancel) {
      it->button->Click();
      return;
    }
  }
  OnEscapeKey();
}

void KeyboardPlay::PressNamed(const char* name) {
  for (const FocusTarget& target : _targets) {
    if (target.button != nullptr && target.object()->name() == name) {
      target.button->Click();
      return;
    }
  }
}

void KeyboardPlay::Initialization() {
  // The objects of the last scene are gone; another may now sit where the focus was.
  SceneManager::sceneLoaded().Add(this, [this](const std::string&) { _focus = nullptr; });
}

void KeyboardPlay::OnDestroy() {
  SceneManager::sceneLoaded().RemoveOwner(this);
  SingletonMonoDontDestroy<KeyboardPlay>::OnDestroy();
}

void KeyboardPlay::LateUpdate() {
  if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) _shown = false;
  if (!_shown) {
    if (ring->gameObject().activeSelf()) ring->gameObject().SetActive(false);
    return;
  }
  CollectFocusTargets(_targets);
  PlaceRing();
}

void KeyboardPlay::PlaceRing() {
  const FocusTarget* target = _shown ? Focused() : nullptr;
  GameObject& object = ring->gameObject();
  if (target == nullptr) {
    if (object.activeSelf()) object.SetActive(false);
    return;
  }
  RectTransform* rect = ring->rectTransform();
  rect->anchoredPosition = {target->screen.x - kRingMargin_px, target->screen.y - kRingMargin_px};
  rect->sizeDelta = {target->screen.width + 2 * kRingMargin_px, target->screen.height + 2 * kRingMargin_px};
  if (!object.activeSelf()) object.SetActive(true);
}

void BuildKeyboardPlay() {
  GameObject* object = GameObject::Create("KeyboardPlay");
  object->SetActive(false);
  object->AddComponent<Canvas>()->sortingOrder = kRingCanvasOrder;
  auto* keyboard = object->AddComponent<KeyboardPlay>();
  GameObject* ringObject = GameObject::Create("FocusRing", &object->transform());
  auto* ring = ringObject->AddComponent<Image>();
  ring->sprite = "ui/focus_ring";
  ring->type = EImageType::Sliced;
  ring->raycastTarget = false;
  RectTransform* rect = ring->rectTransform();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  ringObject->SetActive(false);
  keyboard->ring = ring;
  object->SetActive(true);
}
