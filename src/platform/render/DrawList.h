#pragma once
// The world drawables of a frame in drawing order. A walk of the scene tree collects
// every active sprite and line (objects of the UI are left to the canvas pass), the
// sorting groups they sit in and the sprite masks; sorting then follows the engine's
// rules: between groups by the group's layer and order, inside a group by the renderer's
// own, ties in tree order. Reserved once: collecting a steady frame allocates nothing.

#include <vector>

#include "platform/engine/Sorting.h"

class GameObject;
class LineRenderer;
class SpriteMask;
class SpriteRenderer;
class Transform;

struct DrawKeyLevel {
  int layer = 0;
  int order = 0;
  int seq = 0;  // tree order, the last tie-break
};

struct Drawable {
  static constexpr int kMaxDepth = 6;
  DrawKeyLevel levels[kMaxDepth];
  int depth = 0;
  int group = -1;  // tree order of the innermost sorting group, -1 for none
  const SpriteRenderer* sprite = nullptr;
  const LineRenderer* line = nullptr;
};

struct MaskEntry {
  const SpriteMask* mask = nullptr;
  int group = -1;  // the sorting group the mask serves (-1: those outside any group)
};

class DrawList {
 public:
  DrawList();

  // Collects the drawables below `roots` (in that order) and sorts them.
  void Build(const std::vector<GameObject*>& roots);

  const std::vector<const Drawable*>& sorted() const { return _sorted; }
  // The mask serving a renderer of `group` at sorting order `order`, or nullptr.
  const SpriteMask* MaskFor(int group, int order) const;

 private:
  void Visit(Transform& transform, DrawKeyLevel* stack, int depth, int group);

  std::vector<Drawable> _drawables;
  std::vector<const Drawable*> _sorted;
  std::vector<MaskEntry> _masks;
  int _seq = 0;
};
