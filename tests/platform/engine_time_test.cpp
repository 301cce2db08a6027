// Real and game clocks, and timed work on each of them.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/Time.h"

namespace {

class Clocks : public EngineTest {};

TEST_F(Clocks, GameTimeStandsStillAtScaleZeroWhileRealTimeRuns) {
  Frames(60);
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(Time::frameCount(), 90);
  EXPECT_NEAR(Time::unscaledTime(), 1.5, 1e-9);
  EXPECT_NEAR(Time::time(), 1.0, 1e-9);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-7);
  Time::SetTimeScale(2);
  Frames(30);
  EXPECT_NEAR(Time::time(), 2.0, 1e-9);
}

TEST_F(Clocks, BadScalesAndDeltasCountAsZero) {
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::SetTimeScale(1);
  engine.StepFrame(-1);
  engine.StepFrame(std::nan(""));
  EXPECT_EQ(Time::unscaledTime(), 0.0);
  EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(Clocks, LongFramesAreClampedAndAdvanceRunsFixedSteps) {
  engine.StepFrame(5.0);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-7);
  EXPECT_EQ(engine.Advance(2.5 / 60), 2);
  EXPECT_EQ(engine.Advance(0.6 / 60), 1);  // the half step left over completes a third
  EXPECT_EQ(engine.Advance(10.0), 5);      // a stall runs at most five, the rest is dropped
  EXPECT_EQ(engine.Advance(0), 1);         // at most one step of backlog survives
  EXPECT_EQ(engine.Advance(0), 0);
}

// Counts delayed calls and waits on either clock.
class Timers : public Component {
 public:
  int gameCalls = 0;
  int realCalls = 0;
  bool gameWaitDone = false;
  bool realWaitDone = false;
  float gameDeltaSum = 0;
  float realDeltaSum = 0;

  Routine WaitGame() {
    co_await WaitForSeconds{0.5f};
    gameWaitDone = true;
  }
  Routine WaitReal() {
    co_await WaitForSecondsRealtime{0.5f};
    realWaitDone = true;
  }

 protected:
  void Start() override {
    Invoke(0.5f, [this] { ++gameCalls; });
    Invoke(0.5f, [this] { ++realCalls; }, ETimeKind::Real);
    StartRoutine(WaitGame());
    StartRoutine(WaitReal());
    StartRoutine([this](float dt) { gameDeltaSum += dt; return true; });
    StartRoutine([this](float dt) { realDeltaSum += dt; return true; }, ETimeKind::Real);
  }
};

TEST_F(Clocks, RealTimeWorkRunsWhileGameTimeIsPaused) {
  Time::SetTimeScale(0);
  auto* timers = GameObject::Create("Timers")->AddComponent<Timers>();
  Seconds(1);
  EXPECT_EQ(timers->gameCalls, 0);
  EXPECT_EQ(timers->realCalls, 1);
  EXPECT_FALSE(timers->gameWaitDone);
  EXPECT_TRUE(timers->realWaitDone);
  EXPECT_EQ(timers->gameDeltaSum, 0.0f);
  EXPECT_GT(timers->realDeltaSum, 0.9f);
  Time::SetTimeScale(1);
  Seconds(0.6);
  EXPECT_EQ(timers->gameCalls, 1);
  EXPECT_TRUE(timers->gameWaitDone);
}

// Records the order in which delayed calls ran; the first one cancels the last.
class Ordered : public Component {
 public:
  std::vector<int> order;

 protected:
  void Start() override {
    Invoke(0.03f, [this] { order.push_back(3); });
    Invoke(0.01f, [this] {
      order.push_back(1);
      CancelInvoke(_last);
    });
    _last = Invoke(0.03f, [this] { order.push_back(4); });
    Invoke(0.02f, [this] { order.push_back(2); });
    Invoke(0.01f, [this] { order.push_back(10); }, ETimeKind::Real);
  }

 private:
  InvokeHandle _last;
};

TEST_F(Clocks, CallsDueInOneFrameRunByDueTimeThenByScheduling) {
  auto* ordered = GameObject::Create("Ordered")->AddComponent<Ordered>();
  Frames(1);
  engine.StepFrame(0.05);  // every call falls due within this one frame
  EXPECT_EQ(ordered->order, (std::vector<int>{1, 10, 2, 3}));
  EXPECT_EQ(engine.invokes().liveCount(), 0u);
}

}  // namespace
