/*
 * Keeps effect objects for reuse: Spawn finds or creates the pool of a template, takes an instance
 * from it and activates it, and Despawn sends the instance back through the pool pointer in its
 * PoolIdentify. That link is cut from both ends: a destroyed instance removes itself from its
 * pool, and a destroyed pool clears the pointer in its live instances.
 */
#include "rewards/SmartPool.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace {

void Erase(std::vector<GameObject*>& list, const GameObject& object) {
  std::erase(list, &object);
}

void CallOnSpawn(GameObject& instance) {
  for (const auto& component : instance.components()) {
    if (auto* spawnable = dynamic_cast<ISpawnable*>(component.get())) spawnable->OnSpawn();
  }
}

}  // namespace

void PoolIdentify::OnDestroy() {
  if (pool) pool->Forget(gameObject());
}

// Keeps the template's address, not a copy, so the template must outlive the pool and stay where
// it is.
Pool::Pool(const PoolTemplate& source, GameObject& container) : _source(&source), _container(&container) {
  _inactive.reserve(kInitialCapacity);
  _all.reserve(kInitialCapacity);
}

Pool::~Pool() {
  for (GameObject* instance : _all) {
    if (auto* identify = instance->GetComponent<PoolIdentify>()) identify->pool = nullptr;
  }
}

GameObject& Pool::Take(Transform& parent) {
  while (!_inactive.empty()) {
    GameObject* instance = _inactive.back();
    // Popped before the check, so a destroyed instance is dropped for good and the loop moves on
    // to the next one.
    _inactive.pop_back();
    if (!instance->isDestroyed()) return *instance;
  }
  GameObject* made = _source->make(parent);
  made->AddComponent<PoolIdentify>()->pool = this;
  _all.push_back(made);
  return *made;
}

void Pool::Return(GameObject& instance) {
  instance.transform().SetParent(&_container->transform(), false);
  // Returning the same instance twice parks it once; a second entry would let two later Spawn
  // calls share one object.
  if (std::find(_inactive.begin(), _inactive.end(), &instance) == _inactive.end()) _inactive.push_back(&instance);
  instance.SetActive(false);
}

void Pool::Forget(GameObject& instance) {
  Erase(_inactive, instance);
  Erase(_all, instance);
}

SmartPool& SmartPool::Instance() {
  if (_instance) return *_instance;
  GameObject* object = GameObject::Create("SmartPool");
  return *object->AddComponent<SmartPool>();
}

void SmartPool::Awake() { _instance = this; }

void SmartPool::OnDestroy() {
  _pools.clear();
  if (_instance == this) _instance = nullptr;
}

Pool* SmartPool::FindPool(const PoolTemplate& source) const {
  for (const auto& pool : _pools) {
    // Compares addresses, so two templates with equal names still get separate pools.
    if (&pool->source() == &source) return pool.get();
  }
  return nullptr;
}

GameObject& SmartPool::Spawn(const PoolTemplate& source, Transform& parent) {
  Pool* pool = FindPool(source);
  if (!pool) {
    GameObject* container = GameObject::Create("Pool " + source.name, &transform());
    pool = _pools.emplace_back(std::make_unique<Pool>(source, *container)).get();
  }
  GameObject& instance = pool->Take(parent);
  // OnSpawn runs before the reparenting and activation below, so a reused instance is still
  // inactive under the pool's container at that moment.
  CallOnSpawn(instance);
  instance.transform().SetParent(&parent, false);
  instance.SetActive(true);
  return instance;
}

void SmartPool::Despawn(GameObject& instance) {
  const auto* identify = instance.GetComponent<PoolIdentify>();
  if (!identify || !identify->pool) {
    instance.SetActive(false);
    return;
  }
  identify->pool->Return(instance);
}
