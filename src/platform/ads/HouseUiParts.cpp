/*
 * Creates the objects that the house screens are made of. A screen starts with an overlay canvas,
 * hangs rectangles under it, and adds images, labels and buttons, which are themselves built from
 * the rectangle and image helpers. Each helper returns what it made, so callers adjust the
 * defaults afterwards, such as the bold text or the image type.
 */
#include "platform/ads/HouseUiParts.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"

namespace house {

namespace {

constexpr float kWideScreenRatio = 1080.0f / 1920.0f;
constexpr float kIconShare = 0.6f;

}  // namespace

GameObject* MakeOverlayCanvas(const char* name, int sortingOrder) {
  GameObject* object = GameObject::Create(name);
  // Survives scene changes, so whoever opens a canvas must also destroy it.
  DontDestroyOnLoad(object);
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  // Compares the screen with the 1080 x 1920 layout, 0.5625. A 1200 x 1600 screen gives 0.75 and
  // so 1; 1080 x 2400 gives 0.45 and so 0. The lower bound of 1 avoids dividing by a height of 0.
  const float ratio = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  object->AddComponent<CanvasScaler>()->matchWidthOrHeight = ratio > kWideScreenRatio ? 1.0f : 0.0f;
  return object;
}

GameObject* MakeRect(Transform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchor);
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

GameObject* MakeStretched(Transform& parent, std::string name) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // With the anchors on opposite corners this is the difference from the parent's size, so zero
  // means an exact fit that follows the parent.
  rect->sizeDelta = {0, 0};
  return object;
}

Image* AddImage(GameObject& object, std::string sprite, Color color) {
  auto* image = object.AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

Text* MakeLabel(Transform& parent, std::string name, std::string text, float fontSize, Color color, Vector2 anchor,
                Vector2 position, Vector2 size) {
  GameObject* object = MakeRect(parent, std::move(name), anchor, position, size);
  auto* label = object->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->bold = true;
  return label;
}

Button* MakeButton(Transform& parent, std::string name, std::string sprite, std::string caption, std::string icon,
                   Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = MakeRect(parent, std::move(name), anchor, position, size);
  auto* button = object->AddComponent<Button>();
  Image* image = AddImage(*object, std::move(sprite));
  // Reads the sprite from the image because the parameter was moved away above. Only the wide
  // button sprites are sliced; others, such as "ui/circle_grey", keep the default type.
  if (image->sprite.starts_with("ui/button_")) image->type = EImageType::Sliced;
  button->targetGraphic = image;
  // The caption scales with the button: a height of 150 gives a font size of 54.
  if (!caption.empty()) MakeLabel(object->transform(), "Label", std::move(caption), size.y * 0.36f, Color::white(),
                                  {0.5f, 0.5f}, {0, 4}, size);
  if (!icon.empty()) {
    // Uses the shorter side so that the icon fits both ways: a 130 x 130 button gets an icon of
    // 78.
    const float side = kIconShare * std::min(size.x, size.y);
    GameObject* picture = MakeRect(object->transform(), "Icon", {0.5f, 0.5f}, {}, {side, side});
    // The icon lies over the button's own image and must let the tap through to it.
    AddImage(*picture, std::move(icon))->raycastTarget = false;
  }
  return button;
}

}  // namespace house
