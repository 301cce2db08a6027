// Routines as step sequences: nesting, waits, and stopping a routine mid-way.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace {

// "Fly, then drain, then fly back", each phase a nested routine counting its frames.
class Pourer : public Component {
 public:
  CallLog* log = nullptr;
  bool drained = false;

  Routine Phase(const char* name, int frames) {
    log->push_back(std::string(name) + " start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    log->push_back(std::string(name) + " end @" + std::to_string(Time::frameCount()));
  }

  Routine Instant() {
    log->push_back("instant");
    co_return;
  }

  Routine Pour() {
    co_await Phase("fly", 2);
    co_await Instant();  // ends without waiting: the parent goes on in the same step
    co_await WaitUntil{[this] { return drained; }};
    co_await Phase("back", 1);
    log->push_back("done");
  }
};

class Routines : public EngineTest {
 protected:
  Pourer* pourer = GameObject::Create("Tube")->AddComponent<Pourer>();
  void SetUp() override { pourer->log = &log; }
};

TEST_F(Routines, NestedRoutinesRunInSequence) {
  Frames(1);
  const RoutineHandle pour = pourer->StartRoutine(pourer->Pour());  // started between frames 1 and 2
  EXPECT_THAT(log, ::testing::ElementsAre("fly start"));
  Frames(2);
  EXPECT_THAT(log, ::testing::ElementsAre("fly start", "fly end @3", "instant"));
  Frames(5);
  EXPECT_TRUE(pourer->IsRoutineRunning(pour));  // still waiting for the drain
  pourer->drained = true;
  Frames(2);
  EXPECT_THAT(log, ::testing::ElementsAre("fly start", "fly end @3", "instant", "back start", "back end @10", "done"));
  EXPECT_FALSE(pourer->IsRoutineRunning(pour));
}

TEST_F(Routines, StoppingTheParentEndsTheNestedRoutineToo) {
  const RoutineHandle pour = pourer->StartRoutine(pourer->Pour());
  Frames(1);
  pourer->StopRoutine(pour);
  Frames(5);
  EXPECT_THAT(log, ::testing::ElementsAre("fly start"));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(Routines, OtherOwnersCannotStopARoutine) {
  auto* other = GameObject::Create("Other")->AddComponent<Plain>();
  const RoutineHandle pour = pourer->StartRoutine(pourer->Pour());
  other->StopRoutine(pour);
  other->StopAllRoutines();
  EXPECT_TRUE(pourer->IsRoutineRunning(pour));
  EXPECT_FALSE(other->IsRoutineRunning(pour));
}

TEST_F(Routines, StepRoutineRunsNowThenOncePerFrameUntilItAnswersFalse) {
  int steps = 0;
  pourer->StartRoutine([&](float) { return ++steps < 3; });
  EXPECT_EQ(steps, 1);
  Frames(5);
  EXPECT_EQ(steps, 3);
}

TEST_F(Routines, RoutineThatEndsAtOnceGivesNoHandle) {
  EXPECT_FALSE(pourer->StartRoutine(pourer->Instant()).valid());
  EXPECT_FALSE(pourer->StartRoutine([](float) { return false; }).valid());
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

// An owner destroyed between frames is freed at the end of the next frame; in that frame
// its routines must not run, whatever they were waiting for.
TEST_F(Routines, ARoutineOfADestroyedOwnerNeverRunsAgain) {
  for (const bool waitSatisfied : {false, true}) {
    log.clear();
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Pourer>();
    doomed->log = &log;
    int steps = 0;
    doomed->StartRoutine(doomed->Pour());
    doomed->StartRoutine([&](float) { return ++steps < 100; });
    doomed->drained = waitSatisfied;
    Destroy(&doomed->gameObject());
    Frames(3);
    EXPECT_THAT(log, ::testing::ElementsAre("fly start")) << waitSatisfied;
    EXPECT_EQ(steps, 1) << waitSatisfied;
    EXPECT_EQ(engine.routines().liveCount(), 0u) << waitSatisfied;
  }
}

}  // namespace
