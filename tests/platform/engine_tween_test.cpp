// The tween service: values over time, eases, loops, sequences, kills and clocks.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"

namespace {

// Runs the tween service frame by frame and checks the values it writes, when it calls back and
// when a tween stops being live. A test starts tweens on the shared target, lets time pass with
// Seconds or Frames, then reads the target and the service's live count. Handles returned at the
// start are used later to kill a tween or ask whether it is active. Sequences take over the tweens
// appended to them and play them on one timeline. The looping cases run from a parameter table on
// a fixture of their own.
class Tweens : public EngineTest {
 protected:
  GameObject* object = GameObject::Create("Target");
  // Members are initialised in the order declared, so object has to stay above this reference. The
  // reference must not be used after a test has destroyed the object.
  Transform& t = object->transform();
};

TEST_F(Tweens, MoveReachesItsEndAndCallsBackOnce) {
  int completed = 0;
  DOMove(t, {3, 0, 0}, {.duration_s = 0.5f, .ease = Ease::Linear, .onComplete = [&] { ++completed; }});
  Seconds(0.25);
  EXPECT_NEAR(t.position().x, 1.5f, 1e-4f);
  // Runs 0.25 s past the end: the value must stop exactly on the target, and the finished tween
  // must leave the service without calling back again.
  Seconds(0.5);
  EXPECT_EQ(t.position(), Vector3(3, 0, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine.tweens().liveCount(), 0u);
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
  DOScale(t, 2.0f, {.duration_s = 1});
  Seconds(0.5);
  // The scale goes from 1 to 2, so the eased fraction is simply added to 1.
  EXPECT_NEAR(t.localScale().x, 1 + Evaluate(Ease::OutQuad, 0.5f), 1e-4f);
}

TEST_F(Tweens, StartValueIsReadAfterTheDelay) {
  DOMoveX(t, 10, {.duration_s = 1, .ease = Ease::Linear, .delay_s = 0.5f});
  Seconds(0.25);
  t.SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  // One second has now passed, half of it delay, so the move is half done: 4 + 3 = 7. A start
  // value read at creation would give 5.
  Seconds(0.75);
  EXPECT_NEAR(t.position().x, 4 + 6 * 0.5f, 1e-3f);
}

struct LoopCase {
  // Number of plays; -1 repeats forever.
  int loops;
  ELoopType type;
  double at_s;       // seconds after start
  float expected;    // x at that time, linear 0 -> 1 over 1 s
  // Whether the handle still names a live tween at at_s; false once the last play has ended.
  bool stillActive;
};

class TweenLoops : public EngineTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlaysEachLoopInItsDirection) {
  const LoopCase c = GetParam();
  GameObject* object = GameObject::Create("Target");
  const TweenHandle tween =
      DOLocalMove(object->transform(), {1, 0, 0}, {.duration_s = 1, .ease = Ease::Linear, .loops = c.loops, .loopType = c.type});
  Seconds(c.at_s);
  EXPECT_NEAR(object->transform().localPosition().x, c.expected, 1e-3f);
  EXPECT_EQ(DOIsActive(tween), c.stillActive);
}

// The whole part of the time gives the plays finished, and the fraction the place within the
// current one. At 9.25 s a yoyo has finished nine plays and the tenth runs backwards, so x is 1 -
// 0.25 = 0.75. At 2.25 s a restart is a quarter into its third forward play, so x is 0.25.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{2, ELoopType::Yoyo, 0.5, 0.5f, true},     // forward half
                      LoopCase{2, ELoopType::Yoyo, 1.25, 0.75f, true},   // on the way back
                      LoopCase{2, ELoopType::Yoyo, 3.0, 0.0f, false},    // two plays end where it began
                      LoopCase{3, ELoopType::Yoyo, 5.0, 1.0f, false},    // three end at the far side
                      LoopCase{3, ELoopType::Restart, 2.25, 0.25f, true},
                      LoopCase{3, ELoopType::Restart, 4.0, 1.0f, false},
                      LoopCase{-1, ELoopType::Yoyo, 9.25, 0.75f, true},  // forever never completes
                      LoopCase{-1, ELoopType::Restart, 20.5, 0.5f, true}));

TEST_F(Tweens, ForeverLoopNeverCallsComplete) {
  bool completed = false;
  DOScale(t, 0.9f, {.duration_s = 0.6f, .loops = -1, .loopType = ELoopType::Yoyo, .onComplete = [&] { completed = true; }});
  // Long enough for more than sixteen plays of 0.6 s, so a callback made at the end of each play
  // would show up here.
  Seconds(10);
  EXPECT_FALSE(completed);
}

TEST_F(Tweens, KillStopsWithoutCallbackAndKillCompleteJumpsToTheEnd) {
  int completed = 0;
  const TweenHandle first = DOMoveX(t, 5, {.duration_s = 1, .onComplete = [&] { ++completed; }});
  Seconds(0.25);
  const float reached = t.position().x;
  DOKill(first);
  Seconds(1);
  EXPECT_EQ(t.position().x, reached);
  EXPECT_EQ(completed, 0);
  const TweenHandle second = DOMoveX(t, 7, {.duration_s = 1, .onComplete = [&] { ++completed; }});
  // No frame passes between start and kill, so the jump to the end and the callback both happen
  // inside this call.
  DOKill(second, true);
  EXPECT_EQ(t.position().x, 7);
  EXPECT_EQ(completed, 1);
  DOKill(second, true);  // a stale handle is ignored
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, KillAllFindsTweensByTarget) {
  GameObject* other = GameObject::Create("Other");
  float value = 0;
  DOMoveX(t, 5, {.duration_s = 1});
  DOScale(t, 2.0f, {.duration_s = 1});
  // A float tween has no object of its own; the target field ties it to one, so that it is counted
  // and killed with the other two.
  DOFloat(value, 1, {.duration_s = 1, .target = object});
  const TweenHandle kept = DOMoveX(other->transform(), 5, {.duration_s = 1});
  EXPECT_EQ(DOKillAll(*object), 3);
  EXPECT_TRUE(DOIsActive(kept));
}

TEST_F(Tweens, DestroyingTheTargetKillsItsTweens) {
  auto* sprite = object->AddComponent<SpriteRenderer>();
  bool completed = false;
  DOFade(*sprite, 0, {.duration_s = 1, .onComplete = [&] { completed = true; }});
  DOMove(t, {1, 1, 0}, {.duration_s = 1});
  // Lets both tweens take their first steps, so they are running and not just scheduled when the
  // target goes.
  Frames(2);
  Destroy(object);
  Seconds(2);  // would write into freed memory if they lived on (the sanitizer build tells)
  EXPECT_EQ(engine.tweens().liveCount(), 0u);
  // Losing the target counts as a plain kill: the completion callback must not run.
  EXPECT_FALSE(completed);
}

TEST_F(Tweens, RealTimeTweensRunWhileTheGameIsPaused) {
  GameObject* other = GameObject::Create("Other");
  Time::SetTimeScale(0);
  DOScale(t, 0.0f, {.duration_s = 0.2f, .clock = ETimeKind::Real});
  // No clock is given, so this one follows game time, which stands still at scale zero.
  DOScale(other->transform(), 0.0f, {.duration_s = 0.2f});
  Seconds(0.5);
  EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(other->transform().localScale(), Vector3::one());
}

TEST_F(Tweens, FadeChangesOnlyAlphaAndFloatTweensWriteThroughSetters) {
  auto* sprite = object->AddComponent<SpriteRenderer>();
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  float fill = 0;
  DOFade(*sprite, 0, {.duration_s = 0.5f});
  DOFloat([&] { return fill; }, [&](float v) { fill = v; }, 1, {.duration_s = 0.5f, .target = object});
  Seconds(1);
  EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_EQ(fill, 1);
}

TEST_F(Tweens, RelativeRotationGoesPastAFullTurn) {
  t.SetRotationZ(30);
  // The relative value is added to the start, 30 - 1440 = -1410, and is neither wrapped to one
  // turn nor shortened to the nearest arc.
  DORotate(t, -1440, {.duration_s = 1, .relative = true});
  Seconds(1.1);
  EXPECT_NEAR(t.rotationZ(), 30 - 1440, 1e-3f);
}

TEST_F(Tweens, ZeroDurationJumpsToTheEndOnTheFirstStep) {
  bool completed = false;
  // No duration is given, so a single frame has to both reach the end value and call back.
  DOScale(t, 3.0f, {.onComplete = [&] { completed = true; }});
  Frames(1);
  EXPECT_EQ(t.localScale(), Vector3(3, 3, 3));
  EXPECT_TRUE(completed);
}

TEST_F(Tweens, DelayedCallRunsOnceAndKillCancelsIt) {
  int calls = 0;
  DODelayedCall(0.5f, [&] { ++calls; });
  // Adding 100 makes the two calls tell apart: the total would be 101 if the cancelled one ran
  // too.
  const TweenHandle cancelled = DODelayedCall(0.5f, [&] { calls += 100; });
  DOKill(cancelled);
  Seconds(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, SequencePlaysItsItemsInOrder) {
  std::vector<std::string> order;
  Sequence sequence = DOSequence({.onComplete = [&] { order.push_back("done"); }});
  // The timeline is: x move 0 to 0.5 s, callback at 0.5, interval to 0.75, y move 0.75 to 1.25.
  // Join starts the scale together with the y move, so it ends at 1.0. InsertCallback takes an
  // absolute time and does not lengthen the sequence. The cast to int truncates, so "moved x=1"
  // also proves that the move had fully ended before its callback ran.
  sequence.Append(DOMoveX(t, 1, {.duration_s = 0.5f, .ease = Ease::Linear}))
      .AppendCallback([&] { order.push_back("moved x=" + std::to_string(static_cast<int>(t.position().x))); })
      .AppendInterval(0.25f)
      .Append(DOMoveY(t, 2, {.duration_s = 0.5f, .ease = Ease::Linear, .onComplete = [&] { order.push_back("y"); }}))
      .Join(DOScale(t, 2.0f, {.duration_s = 0.25f, .ease = Ease::Linear}))
      .InsertCallback(0.1f, [&] { order.push_back("early"); });
  Seconds(0.5);
  EXPECT_NEAR(t.position().x, 1, 1e-3f);
  EXPECT_EQ(t.position().y, 0);  // the second move waits for the interval
  Seconds(0.5);                  // 1.0 s: y move half way, scale done
  EXPECT_NEAR(t.position().y, 1.0f, 0.05f);
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  Seconds(0.5);
  EXPECT_EQ(t.position(), Vector3(1, 2, 0));
  // "early" comes first although it was added last, and a nested tween's own callback runs before
  // that of the sequence.
  EXPECT_EQ(order, (std::vector<std::string>{"early", "moved x=1", "y", "done"}));
  EXPECT_EQ(engine.tweens().liveCount(), 0u);
}

TEST_F(Tweens, SequenceEaseMapsItsClock) {
  // One linear rotation inside an in-sine sequence: the turn starts slowly.
  const TweenHandle sequence =
      DOSequence({.ease = Ease::InSine}).Append(DORotate(t, -360, {.duration_s = 2, .ease = Ease::Linear})).handle();
  // Half of the sequence's 2 s. In-sine turns 0.5 into about 0.29, so the angle is near -105
  // degrees and not the -180 of a linear clock.
  Seconds(1);
  EXPECT_NEAR(t.rotationZ(), -360 * Evaluate(Ease::InSine, 0.5f), 0.5f);
  // Completing the sequence midway also carries the nested rotation to its end value.
  DOKill(sequence, true);
  EXPECT_NEAR(t.rotationZ(), -360, 1e-3f);
  EXPECT_EQ(engine.tweens().liveCount(), 0u);  // the nested tween goes with it
}

TEST_F(Tweens, ANestedTweenIsControlledByItsSequence) {
  const TweenHandle move = DOMoveX(t, 1, {.duration_s = 1});
  const TweenHandle sequence = DOSequence().Append(move).handle();
  DOKill(move);  // ignored: the sequence owns it now
  EXPECT_TRUE(DOIsActive(move));
  // Killing the owner is what ends the nested tween, so its handle goes dead as well.
  DOKill(sequence);
  EXPECT_FALSE(DOIsActive(move));
}

TEST_F(Tweens, CallbackMayKillItsOwnSequence) {
  int calls = 0;
  TweenHandle sequence;
  // The callback captures the variable by reference and reads it only when it runs. No frame
  // passes before the assignment, so it finds the finished handle there.
  sequence = DOSequence()
                 .AppendCallback([&] {
                   ++calls;
                   DOKill(sequence);
                 })
                 .AppendInterval(1)
                 .AppendCallback([&] { calls += 100; })
                 .handle();
  // Long enough to pass the interval, so the last callback would add its 100 if the kill had not
  // ended the sequence.
  Seconds(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
