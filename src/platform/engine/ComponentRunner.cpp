/*
 * Turns state changes into lifecycle hooks and runs the per-frame passes over one list, in the
 * order of attachment. Refresh compares the state a component should have with _live and calls the
 * hook for the difference; Retire goes through it too, so a live component gets OnDisable before
 * OnDestroy. The list holds plain pointers, so Compact has to run after Retire and before the
 * components are freed.
 */
#include "platform/engine/ComponentRunner.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeQueue.h"
#include "platform/engine/RoutineScheduler.h"

bool ComponentRunner::ShouldBeLive(const Component& component) {
  return component._enabled && !component._destroying && component._gameObject->activeInHierarchy();
}

void ComponentRunner::Attached(Component& component) {
  _all.push_back(&component);
  Refresh(component);
}

void ComponentRunner::Refresh(Component& component) {
  if (component._gone) return;
  if (!component._awoken && !component._destroying && component._gameObject->activeInHierarchy()) {
    // Set before the call, so a Refresh reached from inside Awake does not run Awake again.
    component._awoken = true;
    component.Awake();
  }
  const bool live = ShouldBeLive(component);  // Awake may have destroyed or disabled it
  // The states are also equal when a call made by Awake has already refreshed the component, which
  // keeps OnEnable from running twice.
  if (live == component._live || !component._awoken) return;
  // Stored before the hooks run: an OnEnable that disables its own component then gets its
  // OnDisable from the nested Refresh.
  component._live = live;
  if (live) {
    component.OnEnable();
    return;
  }
  Engine& engine = Engine::Current();
  engine.routines().StopAll(component);
  engine.invokes().CancelAll(component);
  component.OnDisable();
}

void ComponentRunner::RefreshTree(GameObject& object) {
  // Components may add children or components while this runs: iterate by index.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Refresh(*object.components()[i]);
  }
  const auto& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    RefreshTree(children[i]->gameObject());
  }
}

void ComponentRunner::Retire(Component& component) {
  if (component._gone) return;
  // With this set, Refresh can neither wake the component nor find it fit to be live, so only
  // OnDisable can follow.
  component._destroying = true;
  Refresh(component);  // OnDisable when it was live
  Engine& engine = Engine::Current();
  // Refresh returns before its own stops when the component was not live, so work it still owns,
  // such as a routine started in Awake, is stopped here.
  engine.routines().StopAll(component);
  engine.invokes().CancelAll(component);
  if (component._awoken) component.OnDestroy();
  component._gone = true;
}

void ComponentRunner::RunStarts() {
  // Components added by a Start get theirs in this same pass.
  for (std::size_t i = 0; i < _all.size(); ++i) {
    Component& component = *_all[i];
    // A component that is not live now keeps _started false and gets its Start in the first later
    // pass that finds it live.
    if (!component._started && component._live && !component._destroying) {
      component._started = true;
      component.Start();
    }
  }
}

void ComponentRunner::RunUpdates() {
  const std::size_t count = _all.size();  // components added now start next frame
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up by index each time, since an Update that adds a component can make _all
    // reallocate.
    Component& component = *_all[i];
    if (component._started && component._live && !component._destroying) component.Update();
  }
}

void ComponentRunner::RunLateUpdates() {
  const std::size_t count = _all.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *_all[i];
    if (component._started && component._live && !component._destroying) component.LateUpdate();
  }
}

void ComponentRunner::Compact() {
  std::erase_if(_all, [](const Component* component) { return component->_gone; });
}
