/*
 * Each late update compares the screen size with the stored one and, when it changed, writes one
 * new match value to the canvas scalers found under the root objects.
 */
#include "app/window/ScreenFit.h"

#include <vector>

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "state/DontDestroyManager.h"

namespace {

void MatchCanvases(GameObject& object, float match, std::vector<CanvasScaler*>& scratch) {
  scratch.clear();
  object.GetComponentsInChildren(scratch, true);
  for (CanvasScaler* scaler : scratch) scaler->matchWidthOrHeight = match;
}

}  // namespace

void ScreenFit::LateUpdate() {
  if (Screen::width() == _width && Screen::height() == _height) return;
  // Zero width means no size has been stored yet, so this is read before the next line overwrites
  // it.
  const bool first = _width == 0;
  _width = Screen::width();
  _height = Screen::height();
  if (first) return;  // the screens were built for this size
  const float match = LayoutMatchForScreen(_width, _height);
  std::vector<GameObject*> roots;
  CollectRootObjects(roots);
  std::vector<CanvasScaler*> scalers;
  for (GameObject* root : roots) MatchCanvases(*root, match, scalers);
}

void BuildScreenFit() {
  GameObject* object = GameObject::Create("ScreenFit");
  object->AddComponent<ScreenFit>();
}
