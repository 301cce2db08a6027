/*
 * Works out a UI rectangle on demand from anchors, pivot, offset and size delta, keeping no
 * computed result. A size or position query asks the parent for its rectangle, so it climbs the
 * tree until it meets a canvas root or a parent without a rectangle, which counts as a zero
 * rectangle. Attaching and detaching convert between the Transform's plain local position and the
 * anchored one.
 */
#include "platform/engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"

void RectTransform::OnAttach() {
  Transform& t = transform();
  anchoredPosition = t._localPosition.xy();  // a position set before keeps its place
  t._rect = this;
  for (const auto& component : gameObject().components()) {  // graphics added before a rectangle was
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) _graphics.push_back(graphic);
  }
}

void RectTransform::OnDetach() {
  Transform& t = transform();
  // Must be read while _rect is still set, because the position then comes from the anchors rather
  // than from the stored _localPosition.
  t._localPosition = t.localPosition();  // keep where it was, as a plain position
  t._rect = nullptr;
}

Rect RectTransform::ParentRect() const {
  const Transform* parent = transform().parent();
  const RectTransform* rect = parent != nullptr ? parent->rectTransform() : nullptr;
  return rect != nullptr ? rect->rect() : Rect{};
}

// A parent 400 wide with anchors at 0.25 and 0.75 and a sizeDelta of 20 gives 400 * 0.5 + 20 =
// 220. With both anchors at one point the first term is zero.
Vector2 RectTransform::SizeIn(const Rect& parent) const {
  return {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vector2 RectTransform::size() const {
  if (_rootCanvas != nullptr) return Canvas::ScreenSize(_rootCanvas->scaleFactor());
  return SizeIn(ParentRect());
}

Rect RectTransform::RectOfSize(Vector2 s) const { return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y}; }

Rect RectTransform::rect() const { return RectOfSize(size()); }

// The pivot picks a point between the two anchors. For a parent with x -200 and width 400, anchors
// 0.25 and 0.75 lie at -100 and 100; a pivot of 0.5 gives 0, and anchoredPosition is added to
// that.
Vector2 RectTransform::PivotIn(const Rect& parent) const {
  const Vector2 low{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  const Vector2 high{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  const Vector2 reference{low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
  return reference + anchoredPosition;
}

Vector2 RectTransform::LocalPivotPosition() const { return PivotIn(ParentRect()); }

// Shifts the offset by the distance still missing, so anchors, pivot and size stay as they are.
void RectTransform::SetFromLocalPosition(Vector2 local) {
  anchoredPosition = anchoredPosition + (local - LocalPivotPosition());
}

// A negative scale swaps the corners, hence min and abs: pivot 100, local x -50, width 100 and
// scale -2 give 200 and 0, returned as x 0 and width 200.
Rect RectTransform::ScreenRectOf(Vector3 pivotOnScreen, Vector3 scale, const Rect& local) {
  const float x0 = pivotOnScreen.x + local.x * scale.x;
  const float x1 = pivotOnScreen.x + (local.x + local.width) * scale.x;
  const float y0 = pivotOnScreen.y + local.y * scale.y;
  const float y1 = pivotOnScreen.y + (local.y + local.height) * scale.y;
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Rect RectTransform::GetScreenRect() const {
  const Transform& t = transform();
  return ScreenRectOf(t.position(), t.lossyScale(), rect());
}

void RectTransform::SetAnchors(Vector2 anchor) { anchorMin = anchorMax = pivot = anchor; }

// Starts at this object itself, so with nested canvas roots the nearest one wins.
Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    if (const RectTransform* rect = t->rectTransform(); rect != nullptr && rect->_rootCanvas != nullptr) {
      return rect->_rootCanvas;
    }
  }
  return nullptr;
}
