/*
 * Switches between scenes and destroys objects and components in stages. A load request waits in
 * the single _request slot until ProcessLoad lets Activate clear the old scene and build the new
 * one. Destroy only marks and queues; ProcessDestroys retires what is queued, lets the other
 * systems drop it, and frees it last. Objects moved to _persistent stay out of scene changes and
 * go with DestroyAll or a Destroy of their own.
 */
#include "platform/engine/SceneSystem.h"

#include <algorithm>
#include <utility>

#include "platform/engine/ComponentRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenService.h"
#include "platform/engine/UiSystem.h"
#include "platform/services/Log.h"

SceneSystem::SceneSystem(std::size_t reserve) : _active(std::make_unique<Scene>("")) {
  _destroyObjects.reserve(reserve);
  _destroyComponents.reserve(reserve);
  _retiredObjects.reserve(reserve);
  _retiredComponents.reserve(reserve);
  _working.reserve(reserve);
  _workingComponents.reserve(reserve);
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::Register(std::string name, SceneBuilder builder) { _builders[std::move(name)] = std::move(builder); }

bool SceneSystem::Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }

void SceneSystem::Ask(std::string_view name, std::shared_ptr<AsyncOperation> operation, std::int64_t frame) {
  // The older operation ends with isDone true but activated false, which lets its holder tell a
  // superseded load from a completed one.
  if (_request.pending && _request.operation) _request.operation->isDone = true;  // superseded
  _request = Request{true, std::string(name), std::move(operation), frame};
}

bool SceneSystem::Load(std::string_view name) {
  if (!Has(name)) {
    Log::Error("SceneManager: no scene named \"" + std::string(name) + "\"");
    return false;
  }
  // Without an operation ProcessLoad activates at its next call and does not read the frame, so 0
  // will do.
  Ask(name, nullptr, 0);
  return true;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(std::string_view name, std::int64_t frame) {
  if (!Has(name)) {
    Log::Error("SceneManager: no scene named \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  operation->sceneName = std::string(name);
  Ask(name, operation, frame);
  return operation;
}

// A background load asked for in frame 7 is passed over in frame 7 and reaches progress 0.9 in
// frame 8. While activation is held back the request stays pending and is looked at again on each
// call.
void SceneSystem::ProcessLoad(std::int64_t frame) {
  if (!_request.pending) return;
  if (AsyncOperation* operation = _request.operation.get()) {
    if (frame <= _request.frame) return;  // a background load takes at least one frame
    operation->progress = std::max(operation->progress, 0.9f);
    if (!operation->allowSceneActivation) return;
  }
  Activate();
}

void SceneSystem::Activate() {
  Request request = std::exchange(_request, Request{});  // the builder may ask for another load
  // Emptied while the old Scene still exists, since freeing an object goes through the scene that
  // owns it.
  DestroyRoots(*_active);
  _active = std::make_unique<Scene>(request.name);
  // Load and LoadAsync refuse names without a builder, so at() finds one here. The new scene is
  // already the active one while its builder runs.
  _builders.at(request.name)(*_active);
  // Completed after the builder and before the event, so listeners of sceneLoaded already see the
  // operation as done.
  if (request.operation) {
    request.operation->progress = 1;
    request.operation->isDone = true;
    request.operation->activated = true;
  }
  _sceneLoaded.Invoke(request.name);
}

// Marking the whole tree at once makes later Destroy calls on its parts do nothing, and keeps
// RoutineScheduler::Tick from stepping its routines.
void SceneSystem::MarkDestroying(GameObject& object) {
  object._destroying = true;
  for (const auto& component : object._components) component->_destroying = true;
  for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

void SceneSystem::Destroy(GameObject& object) {
  if (object._destroying) return;
  MarkDestroying(object);
  _destroyObjects.push_back(&object);
}

void SceneSystem::Destroy(Component& component) {
  if (component._destroying) return;
  component._destroying = true;
  _destroyComponents.push_back(&component);
}

// Moves the whole tree the object belongs to, from its root down. The old scene is looked up first
// because MoveTree changes what scene() answers, and the root lists are updated by hand because
// MoveTree leaves them alone.
void SceneSystem::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.transform().root();
  Scene& from = root.gameObject().scene();
  if (&from == &_persistent) return;
  from.RemoveRoot(root);
  from.MoveTree(root.gameObject(), _persistent);
  _persistent.AddRoot(root);
}

void SceneSystem::CollectRoots(std::vector<GameObject*>& out) const {
  for (Transform* root : _persistent.roots()) out.push_back(&root->gameObject());
  for (Transform* root : _active->roots()) out.push_back(&root->gameObject());
}

// Retires children before the object's own components and counts only those not yet gone, so a
// repeated call on a finished tree answers 0. ProcessDestroys uses that to see whether anything
// was added.
int SceneSystem::RetireTree(GameObject& object) {
  ComponentRunner& runner = Engine::Current().components();
  int retired = 0;
  // OnDestroy may create children; index loops keep up with that.
  for (std::size_t i = 0; i < object.transform().children().size(); ++i) {
    retired += RetireTree(object.transform().children()[i]->gameObject());
  }
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (component._gone) continue;
    component._destroying = true;
    runner.Retire(component);
    ++retired;
  }
  return retired;
}

void SceneSystem::FreeTree(GameObject& object) {
  Scene& scene = object.scene();
  // Children first, last to first; each one leaves the child list as it goes.
  while (!object.transform().children().empty()) FreeTree(object.transform().children().back()->gameObject());
  // Has to precede Release, which ends the life of the object and its transform.
  object.transform().Detach();
  scene.Release(object);  // the returned owner frees it here
}

void SceneSystem::ProcessDestroys() {
  Engine& engine = Engine::Current();
  bool changed = true;
  // Repeats until a pass finds both queues empty and retires nothing new. For one object with two
  // components and no further destroys, the first pass retires both and the second ends the loop.
  while (changed) {
    changed = !_destroyObjects.empty() || !_destroyComponents.empty();
    // Swapping leaves an empty queue behind, so a Destroy called from an OnDestroy is queued for
    // the next pass and does not disturb the list being walked.
    _working.swap(_destroyObjects);
    _workingComponents.swap(_destroyComponents);
    for (GameObject* object : _working) {
      RetireTree(*object);
      _retiredObjects.push_back(object);
    }
    for (Component* component : _workingComponents) {
      engine.components().Retire(*component);
      _retiredComponents.push_back(component);
    }
    _working.clear();
    _workingComponents.clear();
    // Objects or components added to a dying tree by an OnDestroy go with it.
    for (GameObject* object : _retiredObjects) {
      MarkDestroying(*object);
      if (RetireTree(*object) > 0) changed = true;
    }
  }
  if (_retiredObjects.empty() && _retiredComponents.empty()) return;
  // The other systems are told while the retired objects are still in memory; freeing starts only
  // below.
  engine.tweens().KillDestroyed();
  engine.ui().ForgetDestroyed();
  engine.components().Compact();
  for (Component* component : _retiredComponents) {
    GameObject& owner = component->gameObject();
    if (owner._destroying) continue;  // freed with its object
    // Lets the component undo its links before it is freed; RectTransform, for one, clears the
    // Transform's pointer to it here.
    component->OnDetach();
    std::erase_if(owner._components, [&](const auto& c) { return c.get() == component; });
  }
  _retiredComponents.clear();
  // Free only the top of each destroyed tree; the rest goes with it.
  std::vector<GameObject*>& tops = _working;
  // If a parent and its child were both destroyed separately, only the parent is a top, and the
  // child is freed once, through it. The tops are picked before any freeing because the test reads
  // the parents.
  for (GameObject* object : _retiredObjects) {
    const Transform* parent = object->transform().parent();
    if (parent == nullptr || !parent->gameObject()._destroying) tops.push_back(object);
  }
  _retiredObjects.clear();
  for (GameObject* top : tops) FreeTree(*top);
  tops.clear();
}

void SceneSystem::DestroyRoots(Scene& scene) {
  // OnDestroy may create objects in the same scene; they go too.
  while (!scene.roots().empty()) {
    // Queuing leaves the root list unchanged during this loop; the roots leave it when
    // ProcessDestroys frees them.
    for (Transform* root : scene.roots()) Destroy(root->gameObject());
    ProcessDestroys();
  }
}

void SceneSystem::DestroyAll() {
  // Persistent objects may make objects in the active scene while they go.
  while (!_active->roots().empty() || !_persistent.roots().empty()) {
    DestroyRoots(*_active);
    DestroyRoots(_persistent);
  }
}
