/*
 * Wraps stb_rect_pack to place one rectangle per call, with the packing state kept between calls,
 * so the result depends on the order of arrival.
 */
#include "platform/render/SkylinePacker.h"

#include <stb_rect_pack.h>

#include <vector>

struct SkylinePacker::Skyline {
  stbrp_context context;
  std::vector<stbrp_node> nodes;  // one per column: placements are exact, never approximated
};

SkylinePacker::SkylinePacker(int width, int height)
    : _width(width), _height(height), _skyline(std::make_unique<Skyline>()) {
  // Sized before stbrp_init_target, which keeps pointers into this array; resizing it later would
  // leave them dangling.
  _skyline->nodes.resize(static_cast<std::size_t>(width));
  stbrp_init_target(&_skyline->context, width, height, _skyline->nodes.data(), width);
}

SkylinePacker::~SkylinePacker() = default;

std::optional<PackedSpot> SkylinePacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > _width || height > _height) {
    return std::nullopt;
  }
  stbrp_rect rect{};
  rect.w = width;
  rect.h = height;
  if (!stbrp_pack_rects(&_skyline->context, &rect, 1) || !rect.was_packed) {
    return std::nullopt;
  }
  return PackedSpot{rect.x, rect.y};
}
