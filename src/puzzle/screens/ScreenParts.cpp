/*
 * Creates placed objects for a canvas, with MakeRect as the base on which labels and buttons are
 * built. Each helper returns what it made, so callers can adjust it further.
 */
#include "puzzle/screens/ScreenParts.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace {

constexpr float kIconShare = 0.62f;  // icon size as a share of its button

}  // namespace

GameObject* MakeRect(Transform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchor);
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

// With the anchors on opposite corners, `sizeDelta` is the difference from the parent's size, so
// zero makes the child match its parent and follow it when it is resized.
GameObject* MakeStretched(Transform& parent, std::string name) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  return object;
}

Image* AddImage(GameObject& object, std::string sprite, Color color) {
  auto* image = object.AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

Text* MakeLabel(Transform& parent, std::string name, std::string text, float fontSize, Color color,
                Vector2 position, Vector2 size) {
  GameObject* object = MakeRect(parent, std::move(name), {0.5f, 0.5f}, position, size);
  auto* label = object->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->bold = true;
  return label;
}

Button* MakeButton(Transform& parent, std::string name, const char* sprite, const char* icon, Vector2 anchor,
                   Vector2 position, Vector2 size) {
  GameObject* object = MakeRect(parent, std::move(name), anchor, position, size);
  auto* button = object->AddComponent<Button>();
  // The background image sits on the button's own object and is what receives the taps.
  button->targetGraphic = AddImage(*object, sprite);
  // Null and an empty name both mean no icon; null must be tested first, before the character is
  // read.
  if (icon != nullptr && icon[0] != '\0') {
    // The shorter side decides, so the icon stays square and fits: a 150 x 150 button gets an icon
    // of 93, and so does one of 460 x 150.
    const float side = kIconShare * std::min(size.x, size.y);
    GameObject* picture = MakeRect(object->transform(), "Icon", {0.5f, 0.5f}, {}, {side, side});
    // The icon covers the button's middle, so it must leave the taps to the button.
    AddImage(*picture, icon)->raycastTarget = false;
  }
  return button;
}
