#pragma once
// Lists of the enabled components that the engine queries as a whole: cameras, tap
// areas, canvases and animations. Each component joins its list on OnEnable and leaves it
// on OnDisable, so queries never see inactive objects.

#include <algorithm>
#include <cstddef>
#include <vector>

class BoxCollider2D;
class Camera;
class Canvas;
class SkeletonAnimation;

template <class T>
class ComponentList {
 public:
  explicit ComponentList(std::size_t reserve) { _items.reserve(reserve); }
  void Add(T& item) { _items.push_back(&item); }
  void Remove(T& item) { std::erase(_items, &item); }
  const std::vector<T*>& items() const { return _items; }

 private:
  std::vector<T*> _items;  // in order of enabling
};

class RegistrySystem {
 public:
  explicit RegistrySystem(std::size_t reserve)
      : cameras(16), colliders(reserve), canvases(64), animations(reserve) {}

  ComponentList<Camera> cameras;
  ComponentList<BoxCollider2D> colliders;
  ComponentList<Canvas> canvases;
  ComponentList<SkeletonAnimation> animations;
};
