/*
 * Turns calls from game code into filled TweenRecords and hands them to the tween service of the
 * current engine, which does the animating. The helpers for transforms and colours also note who
 * owns the value, so the service can drop the tween when that owner is destroyed. A Sequence holds
 * nothing but a handle: its building calls forward to the service and return the same object for
 * chaining.
 */
#include "platform/engine/Tweens.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/TweenService.h"

namespace {

TweenService& Service() { return Engine::Current().tweens(); }

// Float, delay and sequence records have no owner, so without desc.target they stay untied:
// neither KillAll nor the destruction of an object ends them.
TweenHandle Start(TweenRecord record) {
  if (record.desc.target == nullptr) record.desc.target = record.owner;
  return Service().Add(std::move(record));
}

// The record keeps the transform's address, and its game object as owner, which is what ties the
// tween to that object's lifetime.
TweenHandle OfTransform(ETweenKind kind, Transform& transform, Vector3 to, TweenDesc desc) {
  TweenRecord record;
  record.kind = kind;
  record.desc = std::move(desc);
  record.transform = &transform;
  record.owner = &transform.gameObject();
  record.to = to;
  return Start(std::move(record));
}

// `color` must be a field of `holder`: its address is kept, and only the holder and its object are
// watched for destruction.
TweenHandle OfColor(ETweenKind kind, Component& holder, Color& color, Color to, TweenDesc desc) {
  TweenRecord record;
  record.kind = kind;
  record.desc = std::move(desc);
  record.color = &color;
  record.owner = &holder.gameObject();
  record.ownerComponent = &holder;
  // Both forms of the end value are filled, so one helper serves Alpha, which blends x, and Color,
  // which blends all four channels.
  record.to.x = to.a;
  record.toColor = to;
  return Start(std::move(record));
}

}  // namespace

TweenHandle DOMove(Transform& transform, Vector3 to, TweenDesc desc) {
  return OfTransform(ETweenKind::Move, transform, to, std::move(desc));
}
TweenHandle DOMoveX(Transform& transform, float to, TweenDesc desc) {
  return OfTransform(ETweenKind::MoveX, transform, {to, 0, 0}, std::move(desc));
}
TweenHandle DOMoveY(Transform& transform, float to, TweenDesc desc) {
  // The y goal travels in x, where the service looks for the number of any single-axis kind.
  return OfTransform(ETweenKind::MoveY, transform, {to, 0, 0}, std::move(desc));
}
TweenHandle DOLocalMove(Transform& transform, Vector3 to, TweenDesc desc) {
  return OfTransform(ETweenKind::LocalMove, transform, to, std::move(desc));
}
TweenHandle DOLocalMoveY(Transform& transform, float to, TweenDesc desc) {
  return OfTransform(ETweenKind::LocalMoveY, transform, {to, 0, 0}, std::move(desc));
}
TweenHandle DOScale(Transform& transform, Vector3 to, TweenDesc desc) {
  return OfTransform(ETweenKind::Scale, transform, to, std::move(desc));
}
TweenHandle DOScale(Transform& transform, float to, TweenDesc desc) {
  return OfTransform(ETweenKind::Scale, transform, {to, to, to}, std::move(desc));
}
TweenHandle DORotate(Transform& transform, float toZ_degrees, TweenDesc desc) {
  // Angles are blended as plain numbers with no search for the shorter way round: from 0 to -1440
  // makes four full turns.
  return OfTransform(ETweenKind::Rotate, transform, {toZ_degrees, 0, 0}, std::move(desc));
}
TweenHandle DOLocalRotate(Transform& transform, float toZ_degrees, TweenDesc desc) {
  return OfTransform(ETweenKind::LocalRotate, transform, {toZ_degrees, 0, 0}, std::move(desc));
}

TweenHandle DOFade(SpriteRenderer& sprite, float toAlpha, TweenDesc desc) {
  // Only the alpha of this colour counts; red, green and blue may change during the fade and are
  // not overwritten.
  return OfColor(ETweenKind::Alpha, sprite, sprite.color, sprite.color.WithAlpha(toAlpha), std::move(desc));
}
TweenHandle DOFade(Image& image, float toAlpha, TweenDesc desc) {
  return OfColor(ETweenKind::Alpha, image, image.color, image.color.WithAlpha(toAlpha), std::move(desc));
}
TweenHandle DOFade(Text& text, float toAlpha, TweenDesc desc) {
  return OfColor(ETweenKind::Alpha, text, text.color, text.color.WithAlpha(toAlpha), std::move(desc));
}
TweenHandle DOColor(SpriteRenderer& sprite, Color to, TweenDesc desc) {
  return OfColor(ETweenKind::Color, sprite, sprite.color, to, std::move(desc));
}

TweenHandle DOFloat(std::function<float()> getter, std::function<void(float)> setter, float to, TweenDesc desc) {
  // Calling an empty std::function throws, so a missing accessor yields an empty handle and no
  // tween.
  if (!getter || !setter) return {};
  TweenRecord record;
  record.kind = ETweenKind::FloatAccessor;
  record.desc = std::move(desc);
  record.getter = std::move(getter);
  record.setter = std::move(setter);
  record.to.x = to;
  return Start(std::move(record));
}

TweenHandle DOFloat(float& value, float to, TweenDesc desc) {
  TweenRecord record;
  record.kind = ETweenKind::FloatRef;
  record.desc = std::move(desc);
  record.value = &value;
  record.to.x = to;
  return Start(std::move(record));
}

// The wait becomes the duration of a tween that animates nothing, and `call` its onComplete,
// replacing one set in `desc`. Killing it with `complete` therefore makes the call at once, and
// inside a sequence the wait takes up its own length of the timeline.
TweenHandle DODelayedCall(float delay_s, std::function<void()> call, TweenDesc desc) {
  TweenRecord record;
  record.kind = ETweenKind::Delay;
  record.desc = std::move(desc);
  record.desc.delay_s = 0;
  record.desc.duration_s = delay_s;
  // A repeat count would stretch the wait, or with -1 keep the call from coming for any positive
  // delay.
  record.desc.loops = 0;
  record.desc.onComplete = std::move(call);
  return Start(std::move(record));
}

void DOKill(TweenHandle tween, bool complete) { Service().Kill(tween, complete); }

int DOKillAll(const GameObject& target, bool complete) { return Service().KillAll(target, complete); }

bool DOIsActive(TweenHandle tween) { return Service().IsActive(tween); }

// The sequence is live from this moment with length 0, and a step past its delay would complete
// it. Its items have to be added before that step, normally in the same chain of calls.
Sequence DOSequence(TweenDesc desc) {
  TweenRecord record;
  record.kind = ETweenKind::Sequence;
  record.desc = std::move(desc);
  return Sequence(Start(std::move(record)));
}

// Once the sequence has finished or been killed, its handle is stale and the service ignores
// building calls.
Sequence& Sequence::Append(TweenHandle tween) {
  Service().Append(_handle, tween);
  return *this;
}
Sequence& Sequence::Join(TweenHandle tween) {
  Service().Join(_handle, tween);
  return *this;
}
Sequence& Sequence::Insert(float at_s, TweenHandle tween) {
  Service().Insert(_handle, at_s, tween);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  Service().AppendInterval(_handle, seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> call) {
  Service().AppendCallback(_handle, std::move(call));
  return *this;
}
Sequence& Sequence::InsertCallback(float at_s, std::function<void()> call) {
  Service().InsertCallback(_handle, at_s, std::move(call));
  return *this;
}
