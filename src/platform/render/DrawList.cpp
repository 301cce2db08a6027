/*
 * Turns the scene tree into a sorted list of sprites and lines, and a separate list of masks.
 * Build walks the tree with Visit, which gives each drawable a key of one level per enclosing
 * sorting group plus its own, and then sorts pointers to the drawables by those keys. MaskFor is
 * asked afterwards with a drawable's group and order. The sorted pointers hold until the next
 * Build.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

// Compares level by level, outermost group first. A sprite of order 50 inside a group of order 2
// goes before a lone sprite of order 3 on the same layer, since 2 < 3 settles it at the first
// level.
bool Before(const Drawable* a, const Drawable* b) {
  const int depth = std::min(a->depth, b->depth);
  for (int i = 0; i < depth; ++i) {
    const DrawKeyLevel& x = a->levels[i];
    const DrawKeyLevel& y = b->levels[i];
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    if (x.seq != y.seq) return x.seq < y.seq;
  }
  return a->depth < b->depth;
}

DrawKeyLevel LevelOf(const SortingKey& key, int seq) { return {SortingLayerIndex(key.layerName), key.order, seq}; }

}  // namespace

DrawList::DrawList() {
  _drawables.reserve(4096);
  _sorted.reserve(4096);
  _masks.reserve(256);
}

void DrawList::Build(const std::vector<GameObject*>& roots) {
  _drawables.clear();
  _sorted.clear();
  _masks.clear();
  _seq = 0;
  DrawKeyLevel stack[Drawable::kMaxDepth];
  for (GameObject* root : roots) {
    Visit(root->transform(), stack, 0, -1);
  }
  // Pointers are taken only after the walk, because adding to _drawables may move its elements.
  for (const Drawable& d : _drawables) {
    _sorted.push_back(&d);
  }
  std::sort(_sorted.begin(), _sorted.end(), Before);
}

void DrawList::Visit(Transform& transform, DrawKeyLevel* stack, int depth, int group) {
  GameObject& object = transform.gameObject();
  if (!object.activeSelf() || object.isDestroyed() || transform.rectTransform() != nullptr) {
    // Returning here leaves out the whole subtree, children included.
    return;  // inactive, or UI (drawn by its canvas)
  }
  const int seq = _seq++;
  // The limit leaves one level free for the renderer's own key: five groups can nest, and a sixth
  // is ignored, its renderers sorting within the fifth.
  if (const auto* sortingGroup = object.GetComponent<SortingGroup>(); sortingGroup && sortingGroup->enabled() &&
                                                                       depth < Drawable::kMaxDepth - 1) {
    // depth and group are this call's own copies, so siblings are not affected; they simply
    // overwrite the stack entries above their depth.
    stack[depth++] = LevelOf(sortingGroup->sorting, seq);
    group = seq;
  }
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    Drawable d;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
      d.sprite = sprite;
      d.levels[depth] = LevelOf(sprite->sorting, seq);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(component.get())) {
      d.line = line;
      d.levels[depth] = LevelOf(line->sorting, seq);
    } else if (const auto* mask = dynamic_cast<const SpriteMask*>(component.get())) {
      // Masks are not drawn, so they get no key, only the group they serve.
      _masks.push_back({mask, group});
      continue;
    } else {
      continue;
    }
    std::copy(stack, stack + depth, d.levels);
    d.depth = depth + 1;
    d.group = group;
    _drawables.push_back(d);
  }
  for (Transform* child : transform.children()) {
    Visit(*child, stack, depth, group);
  }
}

const SpriteMask* DrawList::MaskFor(int group, int order) const {
  for (const MaskEntry& entry : _masks) {
    if (entry.group != group) continue;
    const SpriteMask& m = *entry.mask;
    // The back order is excluded and the front included: back 0 and front 5 serve orders 1 to 5.
    // The first match in tree order wins, and a mask does not reach into groups nested inside its
    // own.
    if (!m.isCustomRangeActive || (order > m.backSortingOrder && order <= m.frontSortingOrder)) {
      return &m;
    }
  }
  return nullptr;
}
