/*
 * Keeps a theme picture behind the scene, sized to the camera's view. One renderer stays disabled
 * and just carries the theme's sprite name, while a child draws the picture chosen from it.
 * LateUpdate makes that choice anew, then measures, scales and places the object.
 */
#include "app/art/ThemeBackdrop.h"

#include <algorithm>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "state/screens/UIThemeControl.h"

void ThemeBackdrop::LateUpdate() {
  const Camera* camera = Camera::main();
  if (camera == nullptr || theme == nullptr || shown == nullptr) return;
  const float viewHeight = 2 * camera->orthographicSize;
  const float viewWidth = viewHeight * camera->aspect();
  shown->sprite = _choice.For(theme->sprite, viewWidth > viewHeight, shown->sprite);
  const Vector2 size = SpriteLibrary::WorldSize(shown->sprite);
  // A picture without a size would divide by zero below; the last place and scale stay.
  if (size.x <= 0 || size.y <= 0) return;
  // The larger ratio covers the view, the smaller would leave bars. A 5 x 10 view over a 5.4 x 9.6
  // picture takes 1.04, not 0.93, and crops the sides.
  const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
  const Vector3 at = camera->transform().position();
  transform().SetPosition({at.x, at.y, 0});
  transform().SetLocalScale({scale, scale, 1});
}

GameObject* MakeThemeBackdrop(int themeId) {
  GameObject* object = GameObject::Create("ThemeBackdrop");
  auto* backdrop = object->AddComponent<ThemeBackdrop>();
  backdrop->theme = object->AddComponent<SpriteRenderer>();
  backdrop->theme->sprite = "Backgrounds/" + std::to_string(themeId);
  // Disabled so that the theme is not drawn twice; its sprite name is still read in LateUpdate.
  backdrop->theme->SetEnabled(false);
  GameObject* picture = GameObject::Create("Picture", &object->transform());
  backdrop->shown = picture->AddComponent<SpriteRenderer>();
  backdrop->shown->sprite = backdrop->theme->sprite;
  backdrop->shown->sorting.layerName = "Background";
  object->AddComponent<UIThemeControl>();  // follows a theme chosen in the collection
  return object;
}
