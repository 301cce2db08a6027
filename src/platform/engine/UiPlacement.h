#pragma once
// Where the objects of a canvas's tree lie, worked out from the top down: each object's
// place from its parent's in one step. RectTransform::GetScreenRect gives the same answer
// for one object, but walks up to the canvas for it (twice), so a pass over a whole tree
// (a frame's drawing) would walk up again for every object. The sums are the same ones.
//
//   const UiPlacement root = PlaceCanvas(canvas);
//   const UiPlacement child = PlaceChild(root, childTransform);  // child.screen: GetScreenRect()

#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"

class Canvas;

struct UiPlacement {
  Transform::Pose pose;  // in the world: screen pixels under a canvas
  Rect rect;             // relative to the pivot, in local canvas units; empty off the UI
  Rect screen;           // on screen, in pixels; empty for an object without a RectTransform
};

// A canvas root: the whole screen, at the canvas's scale factor.
UiPlacement PlaceCanvas(const Canvas& canvas);
// A child of the object placed at `parent` (a child that is itself a canvas root covers the
// screen whatever its parent).
UiPlacement PlaceChild(const UiPlacement& parent, const Transform& child);
