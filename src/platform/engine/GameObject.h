#pragma once
// A named node of a scene: an active flag, a Transform and components. Objects are owned
// by their scene; game code holds plain pointers and must not keep them past the
// object's destruction (Destroy, or the load of another scene).
//
//   GameObject* tube = GameObject::Create("Holder 0", board->transform());
//   auto* sprite = tube->AddComponent<SpriteRenderer>();
//   tube->SetActive(false);

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class Scene;

class GameObject {
 public:
  // Makes an object under `parent` (in the parent's scene), or a root of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The first object of the loaded scenes, active in the hierarchy, named `nameOrPath`
  // ("Canvas" or "Canvas/Panel/PlayBtn"); nullptr when none.
  static GameObject* Find(std::string_view nameOrPath);

  GameObject(std::string name, Scene& scene);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  // Runs Awake / OnEnable / OnDisable of the affected components at once, children
  // included, parents before children.
  void SetActive(bool active);
  // Destroy has been requested; the object goes at the end of the frame.
  bool isDestroyed() const { return _destroying; }

  // Adds a component built from `args`. Awake and OnEnable run at once when the object is
  // active in the hierarchy, so set fields a component reads in Awake before activating.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // The first component of type T (or derived from it) on this object. Components whose
  // destroy is pending are still found until their OnDestroy has run, so OnDestroy
  // handlers can reach their siblings.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_gone) return found;
    }
    return nullptr;
  }

  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : _transform.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Appends every T below (and on) this object, depth first, to `out`.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& component : _components) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_gone) out.push_back(found);
    }
    for (const Transform* child : _transform.children()) {
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
  }

  // Descendant by name or path, inactive ones included; nullptr when missing.
  GameObject* FindChild(std::string_view path) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class Scene;
  friend class SceneSystem;
  friend class ComponentRunner;
  friend class Transform;

  Component* Attach(std::unique_ptr<Component> component);
  // Lifecycle calls after this object's activeInHierarchy may have changed.
  void RefreshActivity();

  std::string _name;
  Scene* _scene;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _destroying = false;
};
