#include "platform/render/ShelfPacker.h"

std::optional<PackedSpot> ShelfPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > _width || height > _height) {
    return std::nullopt;
  }
  for (Shelf& shelf : _shelves) {
    // A shelf much taller than the picture would waste its height; leave it to taller ones.
    if (height <= shelf.height && height * 2 > shelf.height && shelf.usedWidth + width <= _width) {
      const PackedSpot spot{shelf.usedWidth, shelf.y};
      shelf.usedWidth += width;
      return spot;
    }
  }
  if (_nextY + height > _height) {
    return std::nullopt;
  }
  _shelves.push_back({_nextY, height, width});
  _nextY += height;
  return PackedSpot{0, _shelves.back().y};
}
