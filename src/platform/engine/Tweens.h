#pragma once
// The tween service, as game code calls it. A tween starts playing at once and is stepped
// once per frame after routines; it reads its start value when its delay has passed.
//
//   DOScale(panel, 1.0f, {.duration_s = 0.25f, .ease = Ease::OutCirc,
//                         .onComplete = [this] { UIBasicPopup::ShowPopup(); }});
//   DOScale(tip, 0.9f, {.duration_s = 0.6f, .ease = Ease::Linear, .loops = -1,
//                       .loopType = ELoopType::Yoyo});
//   TweenHandle wheel = DOSequence({.ease = Ease::InSine})
//                           .Append(DORotate(t, -1440, {.duration_s = 4, .relative = true}))
//                           .AppendCallback([] { OnSpinCompleted.Invoke(); })
//                           .handle();
//   DOKill(wheel);

#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector.h"

class Image;
class SpriteRenderer;
class Text;
class Transform;

TweenHandle DOMove(Transform& transform, Vector3 to, TweenDesc desc);       // world position
TweenHandle DOMoveX(Transform& transform, float to, TweenDesc desc);        // world x only
TweenHandle DOMoveY(Transform& transform, float to, TweenDesc desc);        // world y only
TweenHandle DOLocalMove(Transform& transform, Vector3 to, TweenDesc desc);  // local position
TweenHandle DOLocalMoveY(Transform& transform, float to, TweenDesc desc);
TweenHandle DOScale(Transform& transform, Vector3 to, TweenDesc desc);  // local scale
TweenHandle DOScale(Transform& transform, float to, TweenDesc desc);    // uniform (x, y and z)
TweenHandle DORotate(Transform& transform, float toZ_degrees, TweenDesc desc);  // world z
TweenHandle DOLocalRotate(Transform& transform, float toZ_degrees, TweenDesc desc);
// Alpha of the colour, keeping red, green and blue.
TweenHandle DOFade(SpriteRenderer& sprite, float toAlpha, TweenDesc desc);
TweenHandle DOFade(Image& image, float toAlpha, TweenDesc desc);
TweenHandle DOFade(Text& text, float toAlpha, TweenDesc desc);
TweenHandle DOColor(SpriteRenderer& sprite, Color to, TweenDesc desc);
// A float read and written through `getter` / `setter`; set desc.target to the object
// whose lifetime bounds them.
TweenHandle DOFloat(std::function<float()> getter, std::function<void(float)> setter, float to, TweenDesc desc);
// A float in place; the float must outlive the tween (set desc.target to its owner).
TweenHandle DOFloat(float& value, float to, TweenDesc desc);
// Calls `call` after `delay_s` (desc.delay_s is ignored); killing it cancels the call.
TweenHandle DODelayedCall(float delay_s, std::function<void()> call, TweenDesc desc = {});

// Stops a tween or sequence; with `complete` it first jumps to the end and calls
// onComplete. Stale handles are ignored.
void DOKill(TweenHandle tween, bool complete = false);
// Kills every tween and sequence whose target is `target`; answers how many.
int DOKillAll(const GameObject& target, bool complete = false);
bool DOIsActive(TweenHandle tween);

// A timeline of tweens and callbacks. Tweens handed to a sequence stop playing on their
// own and play at their place in it; the sequence's ease maps its own clock (Default:
// Linear) and the tweens keep their eases.
class Sequence {
 public:
  explicit Sequence(TweenHandle handle) : _handle(handle) {}

  Sequence& Append(TweenHandle tween);               // after everything so far
  Sequence& Join(TweenHandle tween);                 // at the start of the last appended item
  Sequence& Insert(float at_s, TweenHandle tween);   // at a time from the sequence start
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> call);
  Sequence& InsertCallback(float at_s, std::function<void()> call);
  TweenHandle handle() const { return _handle; }

 private:
  TweenHandle _handle;
};

// An empty sequence with its own timing (loops, delay, clock, ease, onComplete).
Sequence DOSequence(TweenDesc desc = {});
