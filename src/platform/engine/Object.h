#pragma once
// Object-level operations of the scene layer, as game code calls them.

#include <vector>

#include "platform/engine/GameObject.h"

class Component;

// Destroys an object with its children at the end of the frame (OnDisable, then
// OnDestroy, children first). Tweens targeting it are killed then. Null is ignored.
void Destroy(GameObject* object);
// Destroys one component at the end of the frame.
void Destroy(Component* component);
// Keeps an object's whole tree (its root) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// The root objects of the loaded scenes: persistent ones first, then the active scene.
void CollectRootObjects(std::vector<GameObject*>& out);

// The first component of type T in the loaded scenes, persistent objects first;
// components of inactive objects only when asked.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  std::vector<GameObject*> roots;
  CollectRootObjects(roots);
  for (GameObject* root : roots) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}
