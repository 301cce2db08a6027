/*
 * Finds and lists the controls that scripts refer to by GameObject name. Both the search and the
 * dump walk the loaded scenes from their root objects downwards, and nothing is cached, so each
 * call sees the scenes as they are at that moment.
 */
#include "app/driver/NamedControls.h"

#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace {

// Visits a parent before its children, and children in their order. The visitor must not add or
// remove children, as the list is being iterated.
template <class Visit>
void ForEachObject(GameObject& object, const Visit& visit) {
  visit(object);
  for (Transform* child : object.transform().children()) ForEachObject(child->gameObject(), visit);
}

template <class Visit>
void ForEachLoadedObject(const Visit& visit) {
  std::vector<GameObject*> roots;
  CollectRootObjects(roots);
  for (GameObject* root : roots) ForEachObject(*root, visit);
}

}  // namespace

// "<ScreenClass>.<field>" or "<CellClass>[i].<field>", the class a UI screen or cell
// ("UI" first or last) or one of the screen framework's panels ("Panel" last).
bool IsNamedControl(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot + 1 >= name.size()) return false;
  std::string_view owner = name.substr(0, dot);
  // Drops a cell's index, so "UICell[3]._icon" is judged by "UICell".
  if (const size_t bracket = owner.find('['); bracket != std::string_view::npos) owner = owner.substr(0, bracket);
  // The length tests demand more than the bare marker: "UI.x" and "Panel.x" are not named
  // controls.
  return (owner.size() > 2 && (owner.starts_with("UI") || owner.ends_with("UI"))) ||
         (owner.size() > 5 && owner.ends_with("Panel"));
}

GameObject* FindNamedControl(std::string_view name) {
  GameObject* found = nullptr;
  ForEachLoadedObject([&](GameObject& object) {
    // The first match wins; the walk cannot stop early, so later objects are skipped by the test
    // on found.
    if (!found && !object.isDestroyed() && object.name() == name) found = &object;
  });
  return found;
}

nlohmann::json DumpNamedControls() {
  nlohmann::json ui = nlohmann::json::object();
  ForEachLoadedObject([&](GameObject& object) {
    if (object.isDestroyed() || !IsNamedControl(object.name())) return;
    nlohmann::json entry = {{"visible", object.activeInHierarchy()}};
    if (const auto* button = object.GetComponent<Button>()) entry["interactable"] = button->interactable;
    if (const auto* text = object.GetComponentInChildren<Text>(true)) entry["text"] = text->text;
    // A name used twice keeps the later object here, while FindNamedControl answers the first, so
    // names should be unique.
    ui[object.name()] = std::move(entry);
  });
  return ui;
}
