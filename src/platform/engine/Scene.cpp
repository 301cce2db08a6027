/*
 * Owns a scene's objects in one list and keeps the order of its roots in another. The two change
 * separately: Adopt, Release and MoveTree deal with ownership alone, so a caller that moves a root
 * must also update the root lists.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  for (Transform* root : _roots) {
    if (root->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return &root->gameObject();
    // For "Hud/Score" the root "Hud" is asked for "Score". If it has none, the search goes on to
    // later roots of the same name.
    if (Transform* found = root->Find(nameOrPath.substr(slash + 1))) return &found->gameObject();
  }
  return nullptr;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->_scene = this;
  _objects.push_back(std::move(object));
  return *_objects.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  const auto found = std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == &object; });
  if (found == _objects.end()) return nullptr;
  std::unique_ptr<GameObject> released = std::move(*found);
  _objects.erase(found);
  return released;
}

// Each object must be owned by this scene, since Adopt dereferences what Release returns. Only the
// owning pointers move, so the child lists stay valid during the walk.
void Scene::MoveTree(GameObject& root, Scene& to) {
  to.Adopt(Release(root));
  for (Transform* child : root.transform().children()) MoveTree(child->gameObject(), to);
}

void Scene::AddRoot(Transform& root) { _roots.push_back(&root); }

void Scene::RemoveRoot(Transform& root) { std::erase(_roots, &root); }
