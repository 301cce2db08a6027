#pragma once
// The rectangle of a UI object inside its parent's rectangle, in canvas units.
// Anchors (0..1 of the parent rectangle) fix where the object hangs; with both anchors at
// one point the object keeps `sizeDelta` as its size, with anchors apart it stretches by
// the parent's size plus `sizeDelta`. `anchoredPosition` is the pivot's offset from the
// anchor point. Tweens of the local position move the anchored position (z apart).

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector.h"

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // Size in canvas units (a canvas root is the screen divided by its scale factor).
  Vector2 size() const;
  // Rectangle relative to the pivot, in local canvas units.
  Rect rect() const;
  // Rectangle on screen in pixels (origin lower left), through the scales up the tree;
  // rotations are ignored.
  Rect GetScreenRect() const;
  // Both anchors and the pivot at one point (0.5, 0.5 is the parent's centre).
  void SetAnchors(Vector2 anchor);

  // The canvas root this rectangle hangs from, or nullptr when it has none.
  Canvas* canvas() const;

 private:
  friend class Transform;
  friend class Canvas;

  void OnAttach() override;
  void OnDetach() override;

  // Pivot in the parent's local space (what Transform reports as local position).
  Vector2 LocalPivotPosition() const;
  void SetFromLocalPosition(Vector2 local);
  // Lower-left corner of the parent rectangle relative to the parent pivot, and its size.
  Rect ParentRect() const;

  Canvas* _rootCanvas = nullptr;  // set when this object is itself a canvas root
};
