/*
 * Computes each placement from its parent's alone, so a caller walks the tree downwards, starting
 * at PlaceCanvas and feeding each result to PlaceChild.
 */
#include "platform/engine/UiPlacement.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"

UiPlacement PlaceCanvas(const Canvas& canvas) {
  const float factor = canvas.scaleFactor();
  const Transform::Pose pose = Canvas::ScreenPose(factor);
  const Rect rect = canvas.rectTransform().RectOfSize(Canvas::ScreenSize(factor));
  return {pose, rect, RectTransform::ScreenRectOf(pose.position, pose.scale, rect)};
}

UiPlacement PlaceChild(const UiPlacement& parent, const Transform& child) {
  const RectTransform* rect = child.rectTransform();
  if (rect == nullptr) {
    // Off the UI only the pose is carried on; children below get an empty parent rect.
    return {Transform::Compose(parent.pose, child._localPosition, child._localRotationZ, child._localScale), {}, {}};
  }
  if (rect->_rootCanvas != nullptr) return PlaceCanvas(*rect->_rootCanvas);
  // x and y come from the parent's rect; only z is taken from the stored local position.
  const Vector3 local(rect->PivotIn(parent.rect), child._localPosition.z);
  const Transform::Pose pose = Transform::Compose(parent.pose, local, child._localRotationZ, child._localScale);
  const Rect own = rect->RectOfSize(rect->SizeIn(parent.rect));
  return {pose, own, RectTransform::ScreenRectOf(pose.position, pose.scale, own)};
}
