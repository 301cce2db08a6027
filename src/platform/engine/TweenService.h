#pragma once
// The tween service: pooled tween and sequence records stepped once per frame. The free
// functions of Tweens.h forward here.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Color.h"
#include "platform/engine/SlotPool.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector.h"

class Component;
class GameObject;
class Transform;

enum class ETweenKind {
  Move, MoveX, MoveY, LocalMove, LocalMoveY, Scale, Rotate, LocalRotate,
  Alpha, Color, FloatAccessor, FloatRef, Delay, Sequence,
};

// What a tween animates and where it is in its timeline.
struct TweenRecord {
  ETweenKind kind = ETweenKind::Delay;
  TweenDesc desc;
  Transform* transform = nullptr;
  ::Color* color = nullptr;
  float* value = nullptr;
  std::function<float()> getter;
  std::function<void(float)> setter;
  const GameObject* owner = nullptr;           // object holding the tweened value
  const Component* ownerComponent = nullptr;   // component holding it, if any
  Vector3 from;                                // float values use x
  Vector3 to;
  ::Color fromColor;
  ::Color toColor;
  double elapsed_s = 0;    // since the tween began, delay included
  bool started = false;    // the start value has been read
  bool nested = false;     // played by a sequence, not on its own
  bool dead = false;       // its value's owner is gone; a sequence skips it
  bool completeFired = false;  // a nested tween's onComplete ran for this play

  struct Item {
    float at_s = 0;
    TweenHandle tween;
    std::function<void()> call;
  };
  std::vector<Item> items;  // a sequence's timeline
  float sequenceDuration_s = 0;
  float lastAppendAt_s = 0;
  float lastPosition_s = -1;  // sequence position of the previous step
  int lastPlay = 0;
};

class TweenService {
 public:
  explicit TweenService(std::size_t reserve) : _pool(reserve) { _scratch.reserve(reserve); }

  TweenHandle Add(TweenRecord record);
  void Kill(TweenHandle tween, bool complete);
  int KillAll(const GameObject& target, bool complete);
  bool IsActive(TweenHandle tween);
  std::size_t liveCount() const { return _pool.liveCount(); }

  // Sequence building; invalid handles and tweens already in a sequence are ignored.
  void Insert(TweenHandle sequence, float at_s, TweenHandle tween);
  void Append(TweenHandle sequence, TweenHandle tween);
  void Join(TweenHandle sequence, TweenHandle tween);
  void AppendInterval(TweenHandle sequence, float seconds);
  void InsertCallback(TweenHandle sequence, float at_s, std::function<void()> call);
  void AppendCallback(TweenHandle sequence, std::function<void()> call);

  void Update(const Clock& clock);
  // Drops tweens whose target or value owner is being destroyed (before it is freed).
  void KillDestroyed();

 private:
  // Steps a free-standing tween; answers whether it has finished.
  bool Advance(TweenHandle tween, float delta_s);
  // Puts a tween at time t after its delay; answers whether it has played out.
  bool Goto(TweenHandle tween, double t);
  void GotoPlay(TweenHandle tween, int play, float progress);
  void GotoSequence(TweenHandle sequence, float position_s, bool forward);
  void Begin(TweenRecord& record);
  void Apply(TweenHandle tween, float k);
  void Complete(TweenHandle tween);
  void RemoveTree(TweenHandle tween);
  void CallItem(TweenHandle sequence, std::size_t item);
  void FireNestedComplete(TweenHandle tween);
  static int Plays(const TweenRecord& record);
  static float Duration(const TweenRecord& record);
  static float Span(const TweenRecord& record);  // delay + every play (one play if forever)
  static bool OwnerGone(const TweenRecord& record);

  SlotPool<TweenRecord, TweenTag> _pool;
  std::vector<TweenHandle> _scratch;
};
