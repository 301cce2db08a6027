#pragma once
// Places rectangles into a fixed-size page, row by row ("shelves"): each picture goes on
// the first shelf with room and height for it, or opens a new shelf below the last.
// Good enough for sprites made once at start; nothing is ever removed.

#include <optional>
#include <vector>

struct PackedSpot {
  int x = 0, y = 0;
};

class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : _width(width), _height(height) {}

  // A spot for a width x height rectangle, or nothing when the page is full.
  std::optional<PackedSpot> Place(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }

 private:
  struct Shelf {
    int y = 0, height = 0, usedWidth = 0;
  };
  int _width, _height;
  int _nextY = 0;
  std::vector<Shelf> _shelves;
};
