#pragma once
// The engine a backend drives. One Engine exists at a time; the static views (Time,
// Screen, Input, SceneManager, the tween functions, ...) reach it.
//
// StepFrame(realDelta_s) runs one frame in this fixed order:
//   1. clocks advance (real delta clamped to maxDelta_s; game delta = real x time scale)
//   2. input: pushed events become this frame's state; UI taps reach buttons
//   3. Start of components not started yet, then Update
//   4. routines whose wait is over
//   5. tweens
//   6. animations (SkeletonAnimation tracks)
//   7. delayed calls that are due
//   8. LateUpdate
//   9. deferred destroys (OnDisable, OnDestroy; their tweens killed)
//  10. a pending scene load: the old scene destroyed, the new one built
// Headless runs call StepFrame(1.0 / 60); a windowed backend calls Advance with the
// measured time, which runs fixed 1/60 s steps and drops what exceeds maxStepsPerAdvance.

#include <memory>

struct EngineDesc {
  int screenWidth = 0;         // 0: 540
  int screenHeight = 0;        // 0: 960
  float maxDelta_s = 0;        // 0: 0.1 (a longer frame counts as this long)
  int maxStepsPerAdvance = 0;  // 0: 5
  int reserve = 0;             // 0: 4096 objects, routines, tweens, ... before growing
};

class Clock;
class ComponentRunner;
class InputSystem;
class InvokeQueue;
class RoutineScheduler;
class SceneSystem;
class TweenService;
class UiSystem;
class RegistrySystem;

class Engine {
 public:
  static constexpr double kFixedStep_s = 1.0 / 60.0;

  explicit Engine(EngineDesc desc = {});
  // Destroys every object (OnDisable, OnDestroy) while the engine still works.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();  // the live engine; calling it with none ends the program
  static bool Exists();

  void StepFrame(double realDelta_s);
  // Accumulates measured real time and runs whole fixed steps; answers how many ran.
  int Advance(double elapsed_s);

  Clock& clock();
  ComponentRunner& components();
  InputSystem& input();
  InvokeQueue& invokes();
  RoutineScheduler& routines();
  SceneSystem& scenes();
  TweenService& tweens();
  UiSystem& ui();
  RegistrySystem& registry();
  int screenWidth() const { return _screenWidth; }
  int screenHeight() const { return _screenHeight; }
  void SetScreenSize(int width, int height);

 private:
  struct Systems;
  std::unique_ptr<Systems> _systems;
  EngineDesc _desc;
  double _accumulated_s = 0;
  int _screenWidth;
  int _screenHeight;
};
