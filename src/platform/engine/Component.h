#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, always in this order for one component:
//   Awake      once, when added to an active object (or on its first activation)
//   OnEnable   each time it becomes enabled and its object active in the hierarchy
//   Start      once, at the start of the first frame step in which it is enabled
//   Update     every frame while enabled and active
//   LateUpdate every frame, after routines, tweens, animations and delayed calls
//   OnDisable  each time it stops being enabled-and-active (also before OnDestroy)
//   OnDestroy  once, when its object (or the component) is destroyed at the end of a frame
// From the moment a destroy is requested the component gets no Start/Update/LateUpdate.
//
// Routines and delayed calls started by a component are owned by it: disabling or
// destroying the component stops them all. StopAllRoutines stops only routines; delayed
// calls are cancelled with CancelInvoke.

#include <functional>

#include "platform/engine/Clock.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SlotPool.h"

class GameObject;
class Transform;

using InvokeHandle = SlotHandle<struct InvokeTag>;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;

  bool enabled() const { return _enabled; }
  // Calls OnEnable / OnDisable at once when the effective state changes.
  void SetEnabled(bool enabled);
  // Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Destroy has been requested for it or its object.
  bool isDestroyed() const { return _destroying; }

  // Starts a coroutine routine; it runs at once up to its first wait. Answers an empty
  // handle when the component is disabled, its object inactive or being destroyed (the
  // routine is then dropped), or when the routine ended before its first wait.
  RoutineHandle StartRoutine(Routine routine);
  // Starts a per-frame step: `step(delta_s)` is called now and then once per frame with
  // that frame's delta on `clock`, until it answers false.
  RoutineHandle StartRoutine(std::function<bool(float delta_s)> step, ETimeKind clock = ETimeKind::Game);
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle routine) const;

  // Calls `call` once after `delay_s` seconds on `clock` (dropped, like a routine, when
  // the component cannot run). Calls due in the same frame run in order of due time,
  // then of scheduling.
  InvokeHandle Invoke(float delay_s, std::function<void()> call, ETimeKind clock = ETimeKind::Game);
  void CancelInvoke(InvokeHandle call);
  void CancelInvoke();  // every pending delayed call of this component
  bool IsInvoking(InvokeHandle call) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  // Engine hook, run when the component is attached (before Awake): lets UI components
  // link to their RectTransform even on inactive objects.
  virtual void OnAttach() {}
  // Engine hook, run before a component destroyed on its own (not with its object) is
  // freed, so links other components keep to it can be dropped.
  virtual void OnDetach() {}
  bool CanRun() const;

  friend class GameObject;
  friend class ComponentRunner;
  friend class RoutineScheduler;
  friend class InvokeQueue;
  friend class SceneSystem;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;        // OnEnable was the last of OnEnable/OnDisable called
  bool _destroying = false;  // destroy requested; removed at the end of the frame
  bool _gone = false;        // OnDestroy has run; freed before the frame ends
  int _routineCount = 0;     // running routines it owns (lets stops skip the scan)
  int _invokeCount = 0;      // pending delayed calls it owns
};
