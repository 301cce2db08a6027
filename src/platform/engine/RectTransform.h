#pragma once
// The rectangle of a UI object inside its parent's rectangle, in canvas units.
// Anchors (0..1 of the parent rectangle) fix where the object hangs; with both anchors at
// one point the object keeps `sizeDelta` as its size, with anchors apart it stretches by
// the parent's size plus `sizeDelta`. `anchoredPosition` is the pivot's offset from the
// anchor point. Tweens of the local position move the anchored position (z apart).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector.h"

class Canvas;
class Graphic;
struct UiPlacement;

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
  // The Canvas of this object itself, when it is a canvas root (enabled or not).
  Canvas* ownCanvas() const { return _rootCanvas; }
  // The object's graphics (Image, Text) in the order they were added: what is drawn and
  // hit, found without asking every component of the object what it is.
  const std::vector<Graphic*>& graphics() const { return _graphics; }

 private:
  friend class Transform;
  friend class Canvas;
  friend class Graphic;
  friend UiPlacement PlaceCanvas(const Canvas& canvas);
  friend UiPlacement PlaceChild(const UiPlacement& parent, const Transform& child);

  void OnAttach() override;
  void OnDetach() override;

  // Pivot in the parent's local space (what Transform reports as local position).
  Vector2 LocalPivotPosition() const;
  void SetFromLocalPosition(Vector2 local);
  // Lower-left corner of the parent rectangle relative to the parent pivot, and its size.
  Rect ParentRect() const;
  // The same sums given the parent's rectangle, for a walk down the tree that has it.
  Vector2 SizeIn(const Rect& parent) const;  // not for a canvas root
  Vector2 PivotIn(const Rect& parent) const;
  Rect RectOfSize(Vector2 size) const;
  static Rect ScreenRectOf(Vector3 pivotOnScreen, Vector3 scale, const Rect& local);

  Canvas* _rootCanvas = nullptr;  // set when this object is itself a canvas root
  std::vector<Graphic*> _graphics;
};
