#pragma once
// A fresh engine per test, stepped at the headless rate, and a component that records
// its lifecycle calls into a shared log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeQueue.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/TweenService.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Color.h"
#include "frames.h"

// Readable failure messages for the engine's value types.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}
inline void PrintTo(const Color& c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

using CallLog = std::vector<std::string>;

class EngineTest : public ::testing::Test {
 protected:
  void Frames(int count) { StepFrames(engine, count); }
  void Seconds(double seconds) { Frames(FramesIn(seconds)); }

  CallLog log;  // before the engine: the engine's shutdown still writes to it
  Engine engine;
};

// Writes "<name>.<Hook>" for every lifecycle call.
class Recorder : public Component {
 public:
  Recorder(CallLog& log, std::string name) : _log(&log), _name(std::move(name)) {}

 protected:
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override { Write("Update"); }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* hook) { _log->push_back(_name + "." + hook); }
  CallLog* _log;
  std::string _name;
};

// A component with nothing of its own, to own routines and delayed calls.
class Plain : public Component {};
