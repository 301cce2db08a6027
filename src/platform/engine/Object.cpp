/*
 * Free functions that pass object operations to the running engine's scene system, dropping null
 * pointers first because the system takes references.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneSystem.h"

void Destroy(GameObject* object) {
  if (object != nullptr) Engine::Current().scenes().Destroy(*object);
}

void Destroy(Component* component) {
  if (component != nullptr) Engine::Current().scenes().Destroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object != nullptr) Engine::Current().scenes().DontDestroyOnLoad(*object);
}

void CollectRootObjects(std::vector<GameObject*>& out) { Engine::Current().scenes().CollectRoots(out); }
