#pragma once
// The object pool of short-lived effect objects (flying coins): one Pool per template,
// instances parked inactive under the pool's container between uses, so an effect that
// has run once creates nothing more.
//
// The engine cannot copy a scene object, so a template is a small record naming how to
// make one instance; pools are found by the template's address.
//
//   GameObject* coin = SmartPool::Instance().Spawn(coinTemplate, *coinHolder);
//   SmartPool::Instance().Despawn(*coin);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameObject;
class Pool;
class Transform;

// How to make one instance: `make` builds it under the given parent.
struct PoolTemplate {
  std::string name;
  std::function<GameObject*(Transform& parent)> make;
};

// A component that wants to hear that its object was taken from a pool.
class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  virtual void OnSpawn() = 0;
};

// Marks an object made by a pool; `pool` is null once the pool has gone.
class PoolIdentify : public Component {
 public:
  Pool* pool = nullptr;

 protected:
  void OnDestroy() override;
};

class Pool {
 public:
  static constexpr int kInitialCapacity = 5;

  Pool(const PoolTemplate& source, GameObject& container);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  const PoolTemplate& source() const { return *_source; }
  // The most recently returned live instance, or a new one made under `parent`.
  GameObject& Take(Transform& parent);
  void Return(GameObject& instance);
  // An instance of this pool is being destroyed: it is never handed out again.
  void Forget(GameObject& instance);
  int inactiveCount() const { return static_cast<int>(_inactive.size()); }
  int createdCount() const { return static_cast<int>(_all.size()); }

 private:
  const PoolTemplate* _source;
  GameObject* _container;
  std::vector<GameObject*> _inactive;  // parked, most recent last
  std::vector<GameObject*> _all;       // every live instance, to unlink them if the pool goes first
};

class SmartPool : public Component {
 public:
  // The pool of the active scene, made on first use (it goes with the scene).
  static SmartPool& Instance();
  static SmartPool* Current() { return _instance; }

  // An active instance of `source` under `parent`; OnSpawn of its ISpawnable is called.
  GameObject& Spawn(const PoolTemplate& source, Transform& parent);
  // Parks the instance in its pool; one made by no pool is only deactivated.
  void Despawn(GameObject& instance);
  // The pool of `source`, or nullptr before its first Spawn.
  Pool* FindPool(const PoolTemplate& source) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline SmartPool* _instance = nullptr;
  std::vector<std::unique_ptr<Pool>> _pools;
};
