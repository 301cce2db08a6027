#pragma once
// Places rectangles into a fixed-size page as they come, bottom-left first along the
// skyline of what is placed so far (stb_rect_pack). Unlike rows of fixed height, a short
// picture can sit beside a tall one, so a page of mixed sizes fills up before a second
// is needed. Nothing is ever removed.

#include <memory>
#include <optional>

struct PackedSpot {
  int x = 0, y = 0;
};

class SkylinePacker {
 public:
  SkylinePacker(int width, int height);
  ~SkylinePacker();
  SkylinePacker(const SkylinePacker&) = delete;
  SkylinePacker& operator=(const SkylinePacker&) = delete;

  // A spot for a width x height rectangle, or nothing when the page has no room for it.
  std::optional<PackedSpot> Place(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }

 private:
  struct Skyline;  // stb_rect_pack's state, which points into itself: never moved
  int _width, _height;
  std::unique_ptr<Skyline> _skyline;
};
