#pragma once
// Owner of the loaded scenes: the active scene, the persistent one that keeps objects
// across loads, the scene builders by name, deferred destroys and the pending load.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

class Component;
class GameObject;

class SceneSystem {
 public:
  static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";

  explicit SceneSystem(std::size_t reserve);
  ~SceneSystem();

  Scene& active() { return *_active; }
  Scene& persistent() { return _persistent; }

  void Register(std::string name, SceneBuilder builder);
  bool Has(std::string_view name) const;
  bool Load(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, std::int64_t frame);
  Event<const std::string&>& sceneLoaded() { return _sceneLoaded; }

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  void CollectRoots(std::vector<GameObject*>& out) const;

  // End-of-frame steps.
  void ProcessDestroys();
  void ProcessLoad(std::int64_t frame);
  // Destroys every object of both scenes (engine shutdown).
  void DestroyAll();

 private:
  struct Request {
    bool pending = false;
    std::string name;
    std::shared_ptr<AsyncOperation> operation;  // null for a plain load
    std::int64_t frame = 0;                     // when it was asked for
  };

  void Ask(std::string_view name, std::shared_ptr<AsyncOperation> operation, std::int64_t frame);
  void Activate();
  void DestroyRoots(Scene& scene);
  int RetireTree(GameObject& object);  // answers how many components it retired
  static void MarkDestroying(GameObject& object);
  void FreeTree(GameObject& object);

  std::map<std::string, SceneBuilder, std::less<>> _builders;
  Scene _persistent{std::string(kPersistentSceneName)};
  std::unique_ptr<Scene> _active;
  Request _request;
  Event<const std::string&> _sceneLoaded;
  std::vector<GameObject*> _destroyObjects;     // asked for this frame
  std::vector<Component*> _destroyComponents;
  std::vector<GameObject*> _retiredObjects;     // OnDestroy done, waiting to be freed
  std::vector<Component*> _retiredComponents;
  std::vector<GameObject*> _working;            // scratch copies of the queues
  std::vector<Component*> _workingComponents;
};
