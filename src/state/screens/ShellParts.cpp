/*
 * Creates the building blocks from which the shell screens are put together. MakeRect and
 * MakeStretched make the objects, AddImage and AddSliced give them a picture, and labels, buttons,
 * popup frames and page bars are composed from these. The returned raw pointers refer to parts
 * owned by the object tree, so callers keep them only as long as the tree lives. Callers adjust
 * the returned parts afterwards where the defaults do not suit them.
 */
#include "state/screens/ShellParts.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "state/DontDestroyManager.h"

namespace shell {

namespace {
constexpr float kIconShare = 0.6f;      // icon size as a share of its button
constexpr float kRibbonHeight = 170;    // title banner across the panel's top
constexpr float kTitleSideClearance = 150;  // the close button's width and margin
}  // namespace

// The parent is a pointer, unlike in the other helpers, because a canvas may stand at the root of
// a scene.
GameObject* MakeCanvas(const char* name, int sortingOrder, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  // The match is worked out once, from the screen size at this moment; a later change of size is
  // not followed here.
  object->AddComponent<CanvasScaler>()->matchWidthOrHeight = LayoutMatchForScreen(Screen::width(), Screen::height());
  return object;
}

GameObject* MakeRect(Transform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchor);
  rect->anchoredPosition = position;
  // With both anchors on one point the size delta is the plain size in canvas units.
  rect->sizeDelta = size;
  return object;
}

GameObject* MakeStretched(Transform& parent, std::string name) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // With the anchors on opposite corners the size delta is added to the parent's size, so zero
  // means exactly as large as the parent, also after the parent changes.
  rect->sizeDelta = {0, 0};
  return object;
}

Image* AddImage(GameObject& object, std::string sprite, Color color) {
  auto* image = object.AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

Image* AddSliced(GameObject& object, std::string sprite, Color color) {
  Image* image = AddImage(object, std::move(sprite), color);
  image->type = EImageType::Sliced;
  return image;
}

Text* MakeLabel(Transform& parent, std::string name, std::string text, float fontSize, Color color,
                Vector2 position, Vector2 size) {
  GameObject* object = MakeRect(parent, std::move(name), {0.5f, 0.5f}, position, size);
  auto* label = object->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  // Bold is the default for labels; a caller that wants plain text clears it on the returned
  // label.
  label->bold = true;
  return label;
}

Button* MakeButton(Transform& parent, std::string name, std::string sprite, std::string icon, Vector2 anchor,
                   Vector2 position, Vector2 size) {
  GameObject* object = MakeRect(parent, std::move(name), anchor, position, size);
  auto* button = object->AddComponent<Button>();
  // Tested before the sprite name is moved away in the next line. "ui/button_green" is sliced so
  // that its corners keep their shape at any width; "ui/circle_red" is scaled as a plain picture.
  const bool sliced = sprite.starts_with("ui/button_");
  button->targetGraphic = sliced ? AddSliced(*object, std::move(sprite)) : AddImage(*object, std::move(sprite));
  if (!icon.empty()) {
    // The shorter side counts, so the icon also fits an oblong button: 190 by 190 gives an icon of
    // 114, 660 by 210 one of 126.
    const float side = kIconShare * std::min(size.x, size.y);
    GameObject* picture = MakeRect(object->transform(), "Icon", {0.5f, 0.5f}, {}, {side, side});
    // The icon covers the middle of the button, so it is kept out of pointer hits and the press
    // reaches the button's own graphic.
    AddImage(*picture, std::move(icon))->raycastTarget = false;
  }
  return button;
}

PopupFrame MakePopupFrame(Transform& canvas, const std::string& name, const std::string& panelField,
                           const std::string& title, Vector2 panelSize) {
  GameObject* root = MakeStretched(canvas, name);
  // The frame is returned still inactive, which lets the caller add its popup component and set
  // the references before anything wakes.
  root->SetActive(false);
  AddImage(*root, "", kDim);
  GameObject* panel = MakeRect(root->transform(), name + "." + panelField, {0.5f, 0.5f}, {0, 40}, panelSize);
  AddSliced(*panel, "ui/panel");
  // ScalePanelIn starts from the current scale, so the first opening grows the panel from nothing.
  panel->transform().SetLocalScale({0, 0, 0});
  // For a panel 900 wide the ribbon is 980, sticking out 40 on either side, and the title gets 900
  // - 2 * 150 = 600.
  GameObject* ribbon = MakeRect(panel->transform(), "Ribbon", {0.5f, 1}, {0, 0}, {panelSize.x + 80, kRibbonHeight});
  AddSliced(*ribbon, "ui/ribbon")->raycastTarget = false;
  // Clear of the close button at the panel's top right corner, centred on the ribbon.
  MakeLabel(ribbon->transform(), name + ".title", title, 72, Color::white(), {0, 10},
            {panelSize.x - 2 * kTitleSideClearance, 120});
  return {root, panel};
}

Button* MakeCloseButton(Transform& panel, std::string name) {
  Button* button = MakeButton(panel, std::move(name), "ui/circle_red", "icon/close", {1, 1}, {-10, -10}, {130, 130});
  button->cancel = true;
  return button;
}

PageBar MakePageBar(Transform& panel, const std::string& owner, float y) {
  PageBar bar;
  // Around the bar's centre the buttons cover -365 to -235 and 235 to 365 and the text -150 to
  // 150, which leaves 85 free on each side for longer page numbers.
  bar.prev = MakeButton(panel, owner + "._prevPageBtn", "ui/circle_blue", "icon/back", {0.5f, 0.5f}, {-300, y},
                        {130, 130});
  bar.next = MakeButton(panel, owner + "._nextPageBtn", "ui/circle_blue", "icon/next", {0.5f, 0.5f}, {300, y},
                        {130, 130});
  bar.text = MakeLabel(panel, owner + "._pageText", "1 / 1", 56, kInk, {0, y}, {300, 100});
  return bar;
}

}  // namespace shell
