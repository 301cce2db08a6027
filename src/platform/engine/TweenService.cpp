/*
 * Moves free-standing tweens forward by one frame: elapsed time becomes a play number and a
 * progress, the ease turns progress into a factor, and the factor blends the start value into the
 * end value. A sequence takes the same road, but spreads its position over its items and so drives
 * the nested tweens that Update passes over. Begin has to come before the first Goto, because it
 * reads the start value that Apply blends from. Records live in a pool and are named by handles; a
 * callback may kill its own tween, so handles are looked up again after user code has run.
 */
#include "platform/engine/TweenService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

// k is not clamped, so a factor above 1 runs past b: Lerp(10, 20, 1.1) gives 21.
float Lerp(float a, float b, float k) { return a + (b - a) * k; }

// A sequence maps its clock linearly unless told otherwise.
Ease SequenceEase(Ease ease) { return ease == Ease::Default ? Ease::Linear : ease; }

}  // namespace

TweenHandle TweenService::Add(TweenRecord record) { return _pool.Add(std::move(record)); }

// Folds every negative count into -1, and 0 into one play: loops 0 gives 1, 3 gives 3, -5 gives
// -1.
int TweenService::Plays(const TweenRecord& record) {
  return record.desc.loops < 0 ? -1 : std::max(1, record.desc.loops);
}

// A sequence is as long as its items make it; its desc.duration_s has no effect.
float TweenService::Duration(const TweenRecord& record) {
  return record.kind == ETweenKind::Sequence ? record.sequenceDuration_s : std::max(0.0f, record.desc.duration_s);
}

// With a delay of 0.5, a duration of 2 and 3 loops this is 6.5; with endless loops it is 2.5.
float TweenService::Span(const TweenRecord& record) {
  const int plays = Plays(record);
  return std::max(0.0f, record.desc.delay_s) + Duration(record) * static_cast<float>(plays < 0 ? 1 : plays);
}

// One destroyed object out of the three is enough. Null pointers count as alive, so a tween with
// neither owner nor target is not dropped.
bool TweenService::OwnerGone(const TweenRecord& record) {
  return (record.owner != nullptr && record.owner->isDestroyed()) ||
         (record.ownerComponent != nullptr && record.ownerComponent->isDestroyed()) ||
         (record.desc.target != nullptr && record.desc.target->isDestroyed());
}

bool TweenService::IsActive(TweenHandle tween) { return _pool.Get(tween) != nullptr; }

// Must run once per record: a relative end value is made absolute here (start 3, end 5 becomes 8),
// and a second run would add the start again. Callers check `started` for this.
void TweenService::Begin(TweenRecord& record) {
  record.started = true;
  Transform* t = record.transform;
  switch (record.kind) {
    case ETweenKind::Move: record.from = t->position(); break;
    case ETweenKind::MoveX: record.from.x = t->position().x; break;
    // Single-number kinds keep their value in x whatever the axis, so Apply needs just one scalar
    // blend.
    case ETweenKind::MoveY: record.from.x = t->position().y; break;
    case ETweenKind::LocalMove: record.from = t->localPosition(); break;
    case ETweenKind::LocalMoveY: record.from.x = t->localPosition().y; break;
    case ETweenKind::Scale: record.from = t->localScale(); break;
    case ETweenKind::Rotate: record.from.x = t->rotationZ(); break;
    case ETweenKind::LocalRotate: record.from.x = t->localRotationZ(); break;
    case ETweenKind::Alpha: record.from.x = record.color->a; break;
    case ETweenKind::Color: record.fromColor = *record.color; break;
    case ETweenKind::FloatAccessor: record.from.x = record.getter(); break;
    case ETweenKind::FloatRef: record.from.x = *record.value; break;
    case ETweenKind::Delay:
    // Returns early because these kinds have no end value to shift.
    case ETweenKind::Sequence: return;
  }
  if (!record.desc.relative) return;
  record.to = record.to + record.from;
  record.toColor = {record.toColor.r + record.fromColor.r, record.toColor.g + record.fromColor.g,
                    record.toColor.b + record.fromColor.b, record.toColor.a + record.fromColor.a};
}

void TweenService::Apply(TweenHandle tween, float k) {
  TweenRecord& record = *_pool.Get(tween);
  // A nested record can outlive its value's owner until the sequence goes; its pointers must not
  // be followed then.
  if (record.dead) return;
  Transform* t = record.transform;
  const float x = Lerp(record.from.x, record.to.x, k);
  switch (record.kind) {
    case ETweenKind::Move: t->SetPosition(Vector3::Lerp(record.from, record.to, k)); break;
    // The position is read afresh on each step, so the other axes keep what another tween or game
    // code gave them.
    case ETweenKind::MoveX: { Vector3 p = t->position(); p.x = x; t->SetPosition(p); break; }
    case ETweenKind::MoveY: { Vector3 p = t->position(); p.y = x; t->SetPosition(p); break; }
    case ETweenKind::LocalMove: t->SetLocalPosition(Vector3::Lerp(record.from, record.to, k)); break;
    case ETweenKind::LocalMoveY: { Vector3 p = t->localPosition(); p.y = x; t->SetLocalPosition(p); break; }
    case ETweenKind::Scale: t->SetLocalScale(Vector3::Lerp(record.from, record.to, k)); break;
    case ETweenKind::Rotate: t->SetRotationZ(x); break;
    case ETweenKind::LocalRotate: t->SetLocalRotationZ(x); break;
    case ETweenKind::Alpha: record.color->a = x; break;
    case ETweenKind::Color: *record.color = ::Color::Lerp(record.fromColor, record.toColor, k); break;
    case ETweenKind::FloatRef: *record.value = x; break;
    case ETweenKind::FloatAccessor: {
      // Runs from a local: the setter may kill this very tween.
      std::function<void(float)> setter = std::move(record.setter);
      setter(x);
      // The setter is put back for the next step only if the handle still resolves; `record`
      // itself may be stale by now.
      if (TweenRecord* still = _pool.Get(tween)) still->setter = std::move(setter);
      break;
    }
    case ETweenKind::Delay:
    case ETweenKind::Sequence: break;
  }
}

// A backward play flips the progress before easing, so it retraces the forward curve: progress
// 0.25 in play 1 of a yoyo becomes 0.75.
void TweenService::GotoPlay(TweenHandle tween, int play, float progress) {
  TweenRecord& record = *_pool.Get(tween);
  const bool forward = record.desc.loopType == ELoopType::Restart || play % 2 == 0;
  const float q = forward ? progress : 1 - progress;
  if (record.kind == ETweenKind::Sequence) {
    // Passed on without easing, since GotoSequence applies the sequence's ease itself.
    GotoSequence(tween, q * record.sequenceDuration_s, forward);
  } else {
    Apply(tween, Evaluate(record.desc.ease, q));
  }
}

// With a duration of 2 and 3 loops, t = 5 is play 2 at progress 0.5, and t = 6 rests at the end of
// play 2 and answers true.
bool TweenService::Goto(TweenHandle tween, double t) {
  TweenRecord& record = *_pool.Get(tween);
  const int plays = Plays(record);
  const double duration = Duration(record);
  // Tested first, so the division below never sees a zero duration and the exact end does not
  // spill into the start of one more play.
  if (duration <= 0 || (plays > 0 && t >= duration * plays)) {
    GotoPlay(tween, plays > 0 ? plays - 1 : 0, 1);
    return plays > 0 || duration <= 0;
  }
  const int play = static_cast<int>(std::floor(t / duration));
  if (record.kind == ETweenKind::Sequence && play != record.lastPlay) {
    GotoPlay(tween, record.lastPlay, 1);  // finish the play we leave (its last callbacks)
    TweenRecord& again = *_pool.Get(tween);
    again.lastPlay = play;
    // Item times are never below 0, so -1 lets a forward play fire callbacks placed at 0 again.
    again.lastPosition_s = -1;
  }
  GotoPlay(tween, play, static_cast<float>((t - play * duration) / duration));
  return false;
}

// A sequence finds a finished child done on every later step; completeFired limits that to one
// call until the position moves back before the child's start.
void TweenService::FireNestedComplete(TweenHandle tween) {
  TweenRecord& record = *_pool.Get(tween);
  if (record.completeFired || !record.desc.onComplete) return;
  record.completeFired = true;
  std::function<void()> call = std::move(record.desc.onComplete);
  call();
  if (TweenRecord* still = _pool.Get(tween)) still->desc.onComplete = std::move(call);
}

// The function runs from a local because the callback may kill the sequence that stores it. It is
// put back afterwards so that a later loop can call it again.
void TweenService::CallItem(TweenHandle sequence, std::size_t item) {
  std::function<void()> call = std::move(_pool.Get(sequence)->items[item].call);
  call();
  if (TweenRecord* still = _pool.Get(sequence); still && item < still->items.size()) {
    still->items[item].call = std::move(call);
  }
}

void TweenService::GotoSequence(TweenHandle sequence, float position_s, bool forward) {
  TweenRecord* record = _pool.Get(sequence);
  const float duration = record->sequenceDuration_s;
  // An empty timeline stays at 0 instead of dividing by zero; its callbacks at 0 still fire, as
  // the previous position starts at -1.
  const float at = duration > 0 ? duration * Evaluate(SequenceEase(record->desc.ease), position_s / duration) : 0;
  const float previous = record->lastPosition_s;
  record->lastPosition_s = at;
  for (std::size_t i = 0; i < record->items.size(); ++i) {
    const TweenRecord::Item& item = record->items[i];
    if (!item.tween.valid()) {
      // Open at the previous position and closed at the new one: going from 0.9 to 1.0 fires an
      // item at 1.0, and the next step from 1.0 does not repeat it.
      if (forward && item.at_s > previous && item.at_s <= at) CallItem(sequence, i);
    } else if (TweenRecord* child = _pool.Get(item.tween); child != nullptr && !child->dead) {
      const float local = at - item.at_s - std::max(0.0f, child->desc.delay_s);
      // A tween whose turn has not come is left unread, so the second of two moves in a row starts
      // where the first one ended. One that has started goes on, and is clamped back to its start
      // value.
      if (local < 0 && !child->started) continue;
      if (!child->started) Begin(*child);
      if (local < 0) child->completeFired = false;
      const TweenHandle childHandle = item.tween;
      const bool done = Goto(childHandle, std::clamp(local, 0.0f, Span(*child) - std::max(0.0f, child->desc.delay_s)));
      // The test on `local` matters for a tween of no length, which Goto calls done even before
      // its turn.
      if (done && forward && local >= 0) FireNestedComplete(childHandle);
    }
    record = _pool.Get(sequence);  // callbacks may have killed the sequence
    if (record == nullptr) return;
  }
}

// Time beyond the delay counts: with a delay of 0.5, three steps of 0.2 put the tween at 0.1. The
// last lookup keeps a tween that was killed during its own step from reaching Complete.
bool TweenService::Advance(TweenHandle tween, float delta_s) {
  TweenRecord& record = *_pool.Get(tween);
  record.elapsed_s += delta_s;
  const double t = record.elapsed_s - std::max(0.0f, record.desc.delay_s);
  if (t < 0) return false;
  if (!record.started) Begin(record);
  const bool done = Goto(tween, t);
  return done && _pool.Get(tween) != nullptr;
}

void TweenService::Update(const Clock& clock) {
  // The extent and the live flag are asked for on each pass, because callbacks can add and remove
  // tweens during the loop.
  for (std::size_t i = 0; i < _pool.extent(); ++i) {
    if (!_pool.Live(i)) continue;
    const TweenRecord& record = _pool.At(i);
    if (record.nested) continue;
    const TweenHandle handle = _pool.HandleAt(i);
    if (Advance(handle, clock.Delta(record.desc.clock))) Complete(handle);
  }
}

// The record is removed before the call, so the callback already finds this tween inactive and
// nothing here touches the pool after it.
void TweenService::Complete(TweenHandle tween) {
  std::function<void()> call = std::move(_pool.Get(tween)->desc.onComplete);
  RemoveTree(tween);
  if (call) call();
}

// One level is enough, since Insert refuses a sequence as a child. Callback items carry no valid
// handle and are skipped.
void TweenService::RemoveTree(TweenHandle tween) {
  TweenRecord* record = _pool.Get(tween);
  if (record == nullptr) return;
  for (const TweenRecord::Item& item : record->items) {
    if (item.tween.valid()) _pool.Remove(item.tween);
  }
  _pool.Remove(tween);
}

void TweenService::Kill(TweenHandle tween, bool complete) {
  TweenRecord* record = _pool.Get(tween);
  if (record == nullptr || record->nested) return;
  if (!complete) {
    RemoveTree(tween);
    return;
  }
  // A tween killed during its delay has not read its start value yet, which a relative end value
  // needs.
  if (!record->started) Begin(*record);
  const int plays = Plays(*record);
  Goto(tween, Duration(*record) * (plays < 0 ? 1 : plays));
  // A setter or sequence callback run by Goto may have removed the tween already; its onComplete
  // is then not called.
  if (_pool.Get(tween) != nullptr) Complete(tween);
}

int TweenService::KillAll(const GameObject& target, bool complete) {
  // Handles are gathered before the first kill, so the scan is over when callbacks run. A nested
  // tween is not matched by its own target, only through its sequence's.
  _scratch.clear();
  for (std::size_t i = 0; i < _pool.extent(); ++i) {
    if (_pool.Live(i) && !_pool.At(i).nested && _pool.At(i).desc.target == &target) _scratch.push_back(_pool.HandleAt(i));
  }
  int killed = 0;
  for (const TweenHandle tween : _scratch) {
    if (_pool.Get(tween) == nullptr) continue;
    Kill(tween, complete);
    ++killed;
  }
  return killed;
}

void TweenService::KillDestroyed() {
  for (std::size_t i = 0; i < _pool.extent(); ++i) {
    if (!_pool.Live(i) || !OwnerGone(_pool.At(i))) continue;
    TweenRecord& record = _pool.At(i);
    // A nested record stays in the pool, marked, so the sequence keeps its length and its other
    // items go on playing.
    record.dead = true;
    if (!record.nested) RemoveTree(_pool.HandleAt(i));
  }
}

// From here on the sequence's position decides the child's time, not the child's own clock. The
// sequence only ever grows: a span of 1 inserted at 1.5 into a length of 2 makes it 2.5.
void TweenService::Insert(TweenHandle sequence, float at_s, TweenHandle tween) {
  TweenRecord* parent = _pool.Get(sequence);
  TweenRecord* child = _pool.Get(tween);
  if (parent == nullptr || child == nullptr || parent->kind != ETweenKind::Sequence || child->nested ||
      child == parent || child->kind == ETweenKind::Sequence) {
    return;
  }
  child->nested = true;
  child->elapsed_s = 0;
  at_s = std::max(0.0f, at_s);
  parent->items.push_back({at_s, tween, {}});
  // Set for every inserted tween, so a Join after a plain Insert starts beside that one too.
  parent->lastAppendAt_s = at_s;
  parent->sequenceDuration_s = std::max(parent->sequenceDuration_s, at_s + Span(*child));
}

// If the sequence handle is stale nothing is nested, and the tween goes on playing by itself.
void TweenService::Append(TweenHandle sequence, TweenHandle tween) {
  if (const TweenRecord* parent = _pool.Get(sequence)) Insert(sequence, parent->sequenceDuration_s, tween);
}

void TweenService::Join(TweenHandle sequence, TweenHandle tween) {
  if (const TweenRecord* parent = _pool.Get(sequence)) Insert(sequence, parent->lastAppendAt_s, tween);
}

// Adds no item, it only moves the end that the next Append starts from.
void TweenService::AppendInterval(TweenHandle sequence, float seconds) {
  TweenRecord* parent = _pool.Get(sequence);
  if (parent != nullptr && parent->kind == ETweenKind::Sequence) parent->sequenceDuration_s += std::max(0.0f, seconds);
}

void TweenService::InsertCallback(TweenHandle sequence, float at_s, std::function<void()> call) {
  TweenRecord* parent = _pool.Get(sequence);
  // An empty function is refused here because CallItem calls what it finds without a test.
  if (parent == nullptr || parent->kind != ETweenKind::Sequence || !call) return;
  at_s = std::max(0.0f, at_s);
  parent->items.push_back({at_s, {}, std::move(call)});
  // lastAppendAt_s is left alone, so a Join after a callback still lines up with the last tween.
  parent->sequenceDuration_s = std::max(parent->sequenceDuration_s, at_s);
}

void TweenService::AppendCallback(TweenHandle sequence, std::function<void()> call) {
  if (const TweenRecord* parent = _pool.Get(sequence)) InsertCallback(sequence, parent->sequenceDuration_s, std::move(call));
}
