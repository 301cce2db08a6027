/*
 * Creates scene objects, finds them by name and keeps their components in step with the active
 * flags. An object is handed to its scene first and linked to its parent after that. Whether it
 * counts as active depends on its own flag and on those of its parents, and a change in that
 * result is passed to the component runner for the whole tree.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/ComponentRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"

namespace {

// Depth first below `root`, active objects only: the first named `name`.
GameObject* FindActiveByName(Transform& root, std::string_view name) {
  GameObject& object = root.gameObject();
  // One inactive object rules out its whole subtree, since nothing below it can be active in the
  // hierarchy.
  if (!object.activeSelf()) return nullptr;
  if (object.name() == name) return &object;
  for (Transform* child : root.children()) {
    if (GameObject* found = FindActiveByName(*child, name)) return found;
  }
  return nullptr;
}

GameObject* FindInScene(const Scene& scene, std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* found = scene.Find(nameOrPath);
    // A path is looked up once: when the object it leads to is inactive the answer is nullptr,
    // without trying another match.
    return found != nullptr && found->activeInHierarchy() ? found : nullptr;
  }
  for (Transform* root : scene.roots()) {
    if (GameObject* found = FindActiveByName(*root, nameOrPath)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {}

GameObject::~GameObject() {
  while (!_components.empty()) _components.pop_back();  // newest first
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  SceneSystem& scenes = Engine::Current().scenes();
  Scene& scene = parent != nullptr ? parent->gameObject().scene() : scenes.active();
  GameObject& object = scene.Adopt(std::make_unique<GameObject>(std::move(name), scene));
  object._destroying = parent != nullptr && parent->gameObject()._destroying;  // goes with its parent
  object._transform.Attach(parent);
  return &object;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  SceneSystem& scenes = Engine::Current().scenes();
  if (GameObject* found = FindInScene(scenes.active(), nameOrPath)) return found;
  return FindInScene(scenes.persistent(), nameOrPath);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
    if (!t->gameObject()._activeSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Read before the flag changes. Under an inactive parent both readings are false, so the flag is
  // stored but no lifecycle refresh runs.
  const bool wasActive = activeInHierarchy();
  _activeSelf = active;
  if (wasActive != activeInHierarchy()) RefreshActivity();
}

void GameObject::RefreshActivity() { Engine::Current().components().RefreshTree(*this); }

GameObject* GameObject::FindChild(std::string_view path) const {
  Transform* found = _transform.Find(path);
  return found != nullptr ? &found->gameObject() : nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* attached = component.get();
  // The owner and the list entry must be in place before OnAttach, which may use the object's
  // transform or add another component, as Graphic does. Such a nested add can reallocate the
  // list, but the raw pointer stays good because only the unique_ptr moves.
  attached->_gameObject = this;
  attached->_destroying = _destroying;
  _components.push_back(std::move(component));
  attached->OnAttach();
  Engine::Current().components().Attached(*attached);
  return attached;
}
