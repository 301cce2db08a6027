// Lifecycle order of components, activation, deferred destroys, and routines and
// delayed calls stopping with their owner.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace {

using ::testing::ElementsAre;

class Lifecycle : public EngineTest {};

// Awake and OnEnable run inside AddComponent, before any frame. The two frames give one Start and
// two pairs of Update and LateUpdate. SetActive(false) already logs OnDisable, so the destroy that
// follows adds only OnDestroy.
TEST_F(Lifecycle, HooksRunInTheFixedOrder) {
  GameObject* object = GameObject::Create("A");
  object->AddComponent<Recorder>(log, "a");
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
  Frames(2);
  object->SetActive(false);
  Destroy(object);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                               "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

// The child is never switched off itself: its parent's state alone holds back Awake. Switching the
// parent on, off and on again then gives a single Awake but an OnEnable for each activation.
TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", &parent->transform());
  child->AddComponent<Recorder>(log, "c");
  Frames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_THAT(log, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
}

// AddComponent has already run Awake and OnEnable, so disabling comes too late to stop those. The
// two disabled frames log nothing, and Start is still owed when the component is enabled again.
TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
  auto* recorder = GameObject::Create("A")->AddComponent<Recorder>(log, "a");
  recorder->SetEnabled(false);
  Frames(2);
  recorder->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                               "a.LateUpdate"));
}

TEST_F(Lifecycle, DestroyIsDeferredButStopsUpdatesAtOnce) {
  GameObject* parent = GameObject::Create("Parent");
  parent->AddComponent<Recorder>(log, "p");
  GameObject::Create("Child", &parent->transform())->AddComponent<Recorder>(log, "c");
  Frames(1);
  // Clearing the log leaves only what follows the destroy. The expected list therefore also proves
  // that neither recorder got an Update in its last frame, and that the child is torn down before
  // its parent.
  log.clear();
  Destroy(parent);
  EXPECT_TRUE(parent->isDestroyed());
  EXPECT_EQ(engine.scenes().active().objectCount(), 2u);  // still there until the frame ends
  Frames(1);
  EXPECT_THAT(log, ElementsAre("c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
  EXPECT_EQ(engine.scenes().active().objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  GameObject* object = GameObject::Create("A");
  auto* first = object->AddComponent<Recorder>(log, "a");
  object->AddComponent<Recorder>(log, "b");
  // Destroyed before its first frame, "a" never gets Start or Update. Its teardown appears after
  // b.LateUpdate because destroys are carried out at the end of the frame.
  Destroy(first);
  Frames(1);
  EXPECT_EQ(object->components().size(), 1u);
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b.Start", "b.Update",
                               "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

// On destroy, reaches a sibling component, as a screen unsubscribing from its button.
class SiblingReader : public Component {
 public:
  explicit SiblingReader(bool& sawSibling) : _sawSibling(&sawSibling) {}

 protected:
  // The answer goes into a bool owned by the test, because this component no longer exists when
  // the test reads it. That bool must outlive the component.
  void OnDestroy() override { *_sawSibling = gameObject().GetComponent<Plain>() != nullptr; }

 private:
  bool* _sawSibling;
};

TEST_F(Lifecycle, OnDestroyCanStillReachSiblingComponents) {
  bool sawSibling = false;
  GameObject* object = GameObject::Create("A");
  object->AddComponent<SiblingReader>(sawSibling);
  object->AddComponent<Plain>();
  Destroy(object);
  EXPECT_NE(object->GetComponent<Plain>(), nullptr);  // pending until the frame ends
  Frames(1);
  EXPECT_TRUE(sawSibling);
}

// Builds more under its own object while that object is being destroyed.
class LateBuilder : public Component {
 public:
  explicit LateBuilder(CallLog& log) : _log(&log) {}

 protected:
  // Covers both ways of growing a dying tree: a new child object with a component, and a new
  // component on the dying object itself. Either recorder would write to the shared log if it ever
  // woke.
  void OnDestroy() override {
    GameObject* late = GameObject::Create("Late", &transform());
    late->AddComponent<Recorder>(*_log, "late");
    gameObject().AddComponent<Recorder>(*_log, "added");
  }

 private:
  CallLog* _log;
};

TEST_F(Lifecycle, ObjectsMadeInsideADyingTreeGoWithIt) {
  GameObject* object = GameObject::Create("A");
  object->AddComponent<LateBuilder>(log);
  Destroy(object);
  Frames(2);  // the sanitizer build would catch a component left behind
  EXPECT_EQ(engine.scenes().active().objectCount(), 0u);
  EXPECT_TRUE(log.empty());  // never woke: created already dying
}

// A component that starts the given work on Start and counts what has run.
class Worker : public Component {
 public:
  int steps = 0;
  int calls = 0;
  RoutineHandle routine;
  InvokeHandle call;

  // The loop has no end of its own, so steps can stop growing only when something outside stops
  // the routine.
  Routine Loop() {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }

 protected:
  // The routine takes its first step inside StartRoutine, while the call is due only after 0.5 s.
  // The test can therefore act when the routine has already run and the call is still pending.
  void Start() override {
    routine = StartRoutine(Loop());
    call = Invoke(0.5f, [this] { ++calls; });
  }
};

enum class EStop { Disable, Deactivate, Destroy, StopAll, CancelInvoke };

// One way of stopping work, with what it is expected to end: the routine, the delayed call, or
// both.
struct StopCase {
  EStop how;
  bool routineStops;
  bool callStops;
};

class OwnerStops : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(OwnerStops, RoutinesAndDelayedCallsEndWithTheirOwner) {
  const StopCase c = GetParam();
  GameObject* object = GameObject::Create("A");
  auto* worker = object->AddComponent<Worker>();
  Frames(3);
  const int stepsBefore = worker->steps;
  ASSERT_GT(stepsBefore, 0);
  switch (c.how) {
    case EStop::Disable: worker->SetEnabled(false); break;
    case EStop::Deactivate: object->SetActive(false); break;
    case EStop::Destroy: Destroy(object); break;
    case EStop::StopAll: worker->StopAllRoutines(); break;
    case EStop::CancelInvoke: worker->CancelInvoke(); break;
  }
  const bool destroyed = c.how == EStop::Destroy;
  Frames(1);
  // Once that frame ends the worker has been freed, so its counters must not be read. The engine's
  // own live counts are checked instead.
  if (destroyed) {
    EXPECT_EQ(engine.routines().liveCount(), 0u);
    EXPECT_EQ(engine.invokes().liveCount(), 0u);
    return;
  }
  Seconds(1);
  // The slack of one step allows for the frame that ran just after the stop. A routine still alive
  // steps once per frame for the whole second and goes far beyond it.
  EXPECT_EQ(worker->steps > stepsBefore + 1, !c.routineStops);
  // One second is longer than the 0.5 s delay, so a call that was not cancelled has run by now,
  // and exactly once.
  EXPECT_EQ(worker->calls, c.callStops ? 0 : 1);
}

// The first three ways end both kinds of work. The last two are selective: StopAllRoutines leaves
// the delayed call pending, and CancelInvoke leaves the routine running.
INSTANTIATE_TEST_SUITE_P(Stops, OwnerStops,
                         ::testing::Values(StopCase{EStop::Disable, true, true}, StopCase{EStop::Deactivate, true, true},
                                           StopCase{EStop::Destroy, true, true}, StopCase{EStop::StopAll, true, false},
                                           StopCase{EStop::CancelInvoke, false, true}));

TEST_F(Lifecycle, InactiveComponentCannotStartWork) {
  GameObject* object = GameObject::Create("A");
  auto* plain = object->AddComponent<Plain>();
  object->SetActive(false);
  // The step function answers true, so on an active owner it would stay alive and give a valid
  // handle. The invalid handle here comes from the inactive owner, not from a routine that ended
  // at once.
  EXPECT_FALSE(plain->StartRoutine([](float) { return true; }).valid());
  EXPECT_FALSE(plain->Invoke(0, [] {}).valid());
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

// A routine that stops every routine of its owner, itself included, mid-step.
class SelfStopper : public Component {
 public:
  int after = 0;
  Routine Run() {
    co_await NextFrame{};
    // This call returns into the body of the routine it has just stopped, so the coroutine's frame
    // has to stay alive until the next co_await suspends it.
    StopAllRoutines();
    co_await NextFrame{};
    ++after;  // never reached
  }

 protected:
  void Start() override { StartRoutine(Run()); }
};

// The first frame runs Start up to the first wait, and the next step makes the routine stop
// itself. The remaining frames would reach the increment if the stop had not taken effect.
TEST_F(Lifecycle, RoutineMayStopItself) {
  auto* stopper = GameObject::Create("A")->AddComponent<SelfStopper>();
  Frames(4);
  EXPECT_EQ(stopper->after, 0);
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

}  // namespace
