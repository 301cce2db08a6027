/*
 * Passes a component's state changes, routines and delayed calls on to the engine's systems,
 * naming the component as their owner. Calls that start work check CanRun first and answer an
 * empty handle when it fails; calls that stop or query work go straight through.
 */
#include "platform/engine/Component.h"

#include <utility>

#include "platform/engine/ComponentRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeQueue.h"
#include "platform/engine/RoutineScheduler.h"

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The flag must be stored first, because Refresh reads it to decide whether OnEnable or
  // OnDisable is due.
  Engine::Current().components().Refresh(*this);
}

// Refresh sets _live before calling the hook, so this is already true inside OnEnable and already
// false inside OnDisable.
bool Component::isActiveAndEnabled() const { return _live; }

// This reads the flags rather than _live, which is still false during Awake, so an enabled
// component can already start routines and delayed calls there.
bool Component::CanRun() const { return _enabled && !_destroying && _gameObject->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!CanRun()) return {};  // the routine's frame is dropped with `routine`
  Engine& engine = Engine::Current();
  return engine.routines().Start(*this, std::move(routine), engine.clock());
}

RoutineHandle Component::StartRoutine(std::function<bool(float)> step, ETimeKind clock) {
  if (!CanRun()) return {};
  Engine& engine = Engine::Current();
  return engine.routines().Start(*this, std::move(step), clock, engine.clock());
}

void Component::StopRoutine(RoutineHandle routine) { Engine::Current().routines().Stop(*this, routine); }

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }

bool Component::IsRoutineRunning(RoutineHandle routine) const {
  return Engine::Current().routines().Running(*this, routine);
}

InvokeHandle Component::Invoke(float delay_s, std::function<void()> call, ETimeKind clock) {
  if (!CanRun()) return {};
  Engine& engine = Engine::Current();
  return engine.invokes().Schedule(*this, delay_s, std::move(call), clock, engine.clock());
}

void Component::CancelInvoke(InvokeHandle call) { Engine::Current().invokes().Cancel(*this, call); }

void Component::CancelInvoke() { Engine::Current().invokes().CancelAll(*this); }

bool Component::IsInvoking(InvokeHandle call) const { return Engine::Current().invokes().Pending(*this, call); }
