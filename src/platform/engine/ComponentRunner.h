#pragma once
// Runs the lifecycle hooks of every component: Awake and OnEnable/OnDisable when states
// change, and the per-frame Start, Update and LateUpdate passes in the order the
// components were added.

#include <cstddef>
#include <vector>

class Component;
class GameObject;

class ComponentRunner {
 public:
  explicit ComponentRunner(std::size_t reserve) { _all.reserve(reserve); }

  // A component has been attached to an object: Awake / OnEnable as its state allows.
  void Attached(Component& component);
  // Brings a component's calls up to date with its enabled flag and its object's state.
  void Refresh(Component& component);
  // Refreshes every component of an object and its descendants, parents first.
  void RefreshTree(GameObject& object);
  // Runs OnDisable (if live) and OnDestroy (if awake); the component is then gone.
  void Retire(Component& component);

  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  // Drops retired components from the passes (before they are freed).
  void Compact();

 private:
  static bool ShouldBeLive(const Component& component);
  std::vector<Component*> _all;
};
