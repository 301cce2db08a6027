/*
 * Draws a theme picture through a child image that covers the object's rectangle without
 * distortion. The theme image acts as the source: its sprite name, colour and tap setting are
 * copied to the child each frame, so other code only ever changes the theme image.
 */
#include "state/screens/ThemePictureFit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/render/SpriteLibrary.h"

void ThemePictureFit::Awake() {
  if (!theme) theme = gameObject().GetComponent<Image>();
  GameObject* child = GameObject::Create("ThemePicture", &transform());
  auto* rect = child->AddComponent<RectTransform>();  // the image's own rectangle until it is fitted
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  // First among the siblings, so the object's other children draw over the picture.
  child->transform().SetAsFirstSibling();
  shown = child->AddComponent<Image>();
}

void ThemePictureFit::LateUpdate() {
  if (!theme || !shown) return;
  const std::string& picture = _choice.For(theme->sprite, Screen::width() > Screen::height(), shown->sprite);
  const Vector2 size = picture.empty() ? Vector2{} : SpriteLibrary::WorldSize(picture);
  const Vector2 area = transform().rectTransform()->size();
  const bool fits = size.x > 0 && size.y > 0 && area.x > 0 && area.y > 0;
  theme->SetEnabled(!fits);  // drawn stretched only while there is nothing to fit
  shown->gameObject().SetActive(fits);
  if (!fits) return;
  shown->sprite = picture;
  shown->color = theme->color;
  shown->raycastTarget = theme->raycastTarget;  // it covers the whole image: stops the same taps
  const float aspect = size.x / size.y;
  // The side that would fall short sets the scale. A 1080 x 1920 picture (aspect 0.5625) in a 1920
  // x 1080 area becomes 1920 wide and about 3413 high; the excess height sticks out equally above
  // and below.
  const Vector2 cover = area.x / area.y > aspect ? Vector2{area.x, area.x / aspect} : Vector2{area.y * aspect, area.y};
  RectTransform& rect = *shown->rectTransform();
  rect.SetAnchors({0.5f, 0.5f});
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = cover;
}
