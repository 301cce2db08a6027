/*
 * Owns the engine's systems and drives them frame by frame. Advance turns measured time into fixed
 * steps, and StepFrame takes the systems through one frame in a fixed order. g_current points to
 * the one live engine from construction to destruction, and components reach the systems through
 * Current.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRunner.h"
#include "platform/engine/InputSystem.h"
#include "platform/engine/InvokeQueue.h"
#include "platform/engine/RegistrySystem.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/TweenService.h"
#include "platform/engine/UiSystem.h"

namespace {

Engine* g_current = nullptr;

constexpr std::size_t kDefaultReserve = 4096;
constexpr float kDefaultMaxDelta_s = 0.1f;
constexpr int kDefaultMaxSteps = 5;

template <class T>
T OrDefault(T value, T fallback) {
  // Negative values select the fallback just as 0 does, and so does NaN for the float fields.
  return value > 0 ? value : fallback;
}

}  // namespace

// Declared in dependency order: later members may use earlier ones while they shut down.
struct Engine::Systems {
  explicit Systems(std::size_t reserve)
      : components(reserve), input(64), invokes(reserve), routines(reserve), tweens(reserve), ui(64),
        registry(reserve), scenes(reserve) {}

  Clock clock;
  ComponentRunner components;
  InputSystem input;
  InvokeQueue invokes;
  RoutineScheduler routines;
  TweenService tweens;
  UiSystem ui;
  RegistrySystem registry;
  SceneSystem scenes;
};

Engine::Engine(EngineDesc desc)
    : _desc(desc),
      _screenWidth(OrDefault(desc.screenWidth, Screen::kDefaultWidth)),
      _screenHeight(OrDefault(desc.screenHeight, Screen::kDefaultHeight)) {
  if (g_current != nullptr) {
    std::fprintf(stderr, "[Error] a second Engine was created while one exists\n");
    std::abort();
  }
  g_current = this;
  _desc.maxDelta_s = OrDefault(desc.maxDelta_s, kDefaultMaxDelta_s);
  _desc.maxStepsPerAdvance = OrDefault(desc.maxStepsPerAdvance, kDefaultMaxSteps);
  _systems = std::make_unique<Systems>(static_cast<std::size_t>(OrDefault(desc.reserve, static_cast<int>(kDefaultReserve))));
}

Engine::~Engine() {
  // Objects go first, while g_current and the systems are still in place: hooks such as
  // Canvas::OnDisable reach the registry through Current.
  _systems->scenes.DestroyAll();
  _systems.reset();
  g_current = nullptr;
}

Engine& Engine::Current() {
  if (g_current == nullptr) {
    std::fprintf(stderr, "[Error] the engine was used before it was created\n");
    std::abort();
  }
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::StepFrame(double realDelta_s) {
  Systems& s = *_systems;
  // Only the upper end is limited here, so a 2 s hitch counts as 0.1 s by default; Clock::Advance
  // turns negative and NaN deltas into 0.
  s.clock.Advance(std::min(realDelta_s, static_cast<double>(_desc.maxDelta_s)));
  s.input.BeginFrame();
  // Taps come before the Start and Update passes, so components added by a button's handler can
  // get both in this same frame.
  s.ui.DispatchTaps(s.input);
  s.components.RunStarts();
  s.components.RunUpdates();
  s.routines.Tick(s.clock);
  s.tweens.Update(s.clock);
  // Copy-free walk by index: a completing clip may enable or disable animations.
  const auto& animations = s.registry.animations.items();
  for (std::size_t i = 0; i < animations.size(); ++i) {
    SkeletonAnimation& animation = *animations[i];
    // Each animation names its own clock, so one on real time keeps moving while the time scale is
    // 0.
    animation.Step(s.clock.Delta(animation.clock));
  }
  s.invokes.RunDue(s.clock);
  s.components.RunLateUpdates();
  // Destroys wait until the passes above are done, so those never walk over objects freed midway.
  s.scenes.ProcessDestroys();
  s.scenes.ProcessLoad(s.clock.frameCount());
}

int Engine::Advance(double elapsed_s) {
  // A negative or NaN time adds nothing. What is left below a whole step carries over: 0.04 s runs
  // two steps and keeps about 0.0067 s for the next call.
  _accumulated_s += std::max(0.0, elapsed_s);
  int steps = 0;
  while (_accumulated_s >= kFixedStep_s && steps < _desc.maxStepsPerAdvance) {
    StepFrame(kFixedStep_s);
    _accumulated_s -= kFixedStep_s;
    ++steps;
  }
  // With the default limit, 0.25 s runs 5 steps and the remaining 0.167 s is cut to one step, so
  // the next call runs at least one. Without the cut, a slow machine would pile up time it can
  // never catch up on.
  if (steps == _desc.maxStepsPerAdvance) _accumulated_s = std::min(_accumulated_s, kFixedStep_s);  // drop the backlog
  return steps;
}

void Engine::SetScreenSize(int width, int height) {
  // At least one pixel each way, so that divisions by the screen size, as in the camera's
  // conversions, do not meet 0.
  _screenWidth = std::max(1, width);
  _screenHeight = std::max(1, height);
}

Clock& Engine::clock() { return _systems->clock; }
ComponentRunner& Engine::components() { return _systems->components; }
InputSystem& Engine::input() { return _systems->input; }
InvokeQueue& Engine::invokes() { return _systems->invokes; }
RoutineScheduler& Engine::routines() { return _systems->routines; }
SceneSystem& Engine::scenes() { return _systems->scenes; }
TweenService& Engine::tweens() { return _systems->tweens; }
UiSystem& Engine::ui() { return _systems->ui; }
RegistrySystem& Engine::registry() { return _systems->registry; }
