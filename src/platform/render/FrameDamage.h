#pragma once
// What changed on screen since the last frame drawn: the pixels a redraw must cover so
// that the frame comes out as if drawn whole. Each quad is known by a hash of its
// vertices and its draw state; quads present in both frames, in the same order, leave
// their pixels alone. What is left (quads gone, quads new, quads whose order among
// others changed) is the damage, as one rectangle around it all. An identical frame has
// no damage and needs no drawing at all; quads kept under a stamp (Batcher::AddKeptQuads)
// are the same quads when their stamp and place are. Pure arithmetic: no GL.
//
//   FrameDamage damage;
//   const PixelRect dirty = damage.Update(batcher, width, height, atlasChanged);
//   if (!dirty.empty()) { scissor to dirty, draw the recorded frame }

#include <cstdint>
#include <vector>

#include "platform/render/Batcher.h"

// Whole pixels, origin at the bottom-left of the framebuffer.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
  void Include(const PixelRect& other);
};

class FrameDamage {
 public:
  FrameDamage();

  // Compares the recorded frame with the one before; answers the pixels to redraw, the
  // whole framebuffer when `redrawAll` (a new size, changed textures, a first frame).
  PixelRect Update(const Batcher& frame, int width, int height, bool redrawAll);

 private:
  struct QuadKey {
    std::uint64_t hash = 0;
    int index = 0;   // in its frame
    int partner = -1;  // index of the same quad in the other frame, -1 when it has none
    PixelRect bounds;
  };
  void Collect(const Batcher& frame, int width, int height);
  PixelRect Compare();

  std::vector<QuadKey> _previous;  // by hash
  std::vector<QuadKey> _current;
  std::vector<const QuadKey*> _byIndex;  // the current frame's keys in drawing order
  std::vector<Vertex> _lastVertices;     // the last frame as drawn: a still frame is found by
  std::vector<Batch> _lastBatches;       // one comparison, without hashing
  std::vector<KeptRun> _lastKept;
};
