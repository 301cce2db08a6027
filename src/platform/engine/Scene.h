#pragma once
// One loaded scene: a name and the objects it owns. Roots keep their order, which is
// their drawing and hit-testing order among roots.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return _name; }
  const std::vector<Transform*>& roots() const { return _roots; }
  std::size_t objectCount() const { return _objects.size(); }
  // Root or descendant by name or path; inactive objects included.
  GameObject* Find(std::string_view nameOrPath) const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneSystem;

  // Ownership only; whether an object is a root is the Transform's business.
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject& object);
  // Hands an object and its descendants to another scene.
  void MoveTree(GameObject& root, Scene& to);
  void AddRoot(Transform& root);
  void RemoveRoot(Transform& root);

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _objects;  // every object, in creation order
  std::vector<Transform*> _roots;
};
