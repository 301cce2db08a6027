#pragma once
// Records a frame's quads, then draws them in as few calls as it can: consecutive quads
// that share a texture, a program, blending and a projection go out in one
// glDrawElements. Recording touches no GL, so a frame can be compared with the previous
// one before anything is drawn. Memory is reserved once, so a steady frame allocates
// nothing. Drawing needs a current GL context.

#include <span>
#include <vector>

#include "platform/render/SpriteProgram.h"
#include "platform/render/Vertex.h"

struct Projection {
  float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
  bool operator==(const Projection&) const = default;
};

// What a run of quads is drawn with.
struct DrawState {
  unsigned texture = 0;
  EShading shading = EShading::Plain;
  bool blend = true;  // premultiplied alpha over what is there; off for opaque covers
  Projection projection;
  bool operator==(const DrawState&) const = default;
};

// A rectangle in clip space (-1..1 across the framebuffer).
struct ClipRect {
  float x0 = -1, y0 = -1, x1 = 1, y1 = 1;
};

// A run of consecutive quads of one state.
struct Batch {
  DrawState state;
  int firstQuad = 0;
  int quadCount = 0;
};

class Batcher {
 public:
  static constexpr int kMaxQuads = 16000;  // quads per draw call (16-bit indices)

  bool Create();
  void Destroy();

  // Starts recording a frame.
  void Begin();
  // Points that follow are mapped to clip space this way.
  void SetProjection(const Projection& projection);
  // Four vertices to fill (bottom-left, bottom-right, top-left, top-right), drawn with
  // `texture`. Valid until the next call.
  Vertex* AddQuad(unsigned texture, EShading shading = EShading::Plain, bool blend = true);
  // Appends whole quads already filled in (four vertices each), drawn with `texture`, as
  // AddQuad would one by one.
  void AddQuads(unsigned texture, std::span<const Vertex> quads, EShading shading = EShading::Plain);
  // Forgets every quad recorded so far: what comes next covers them all.
  void DropRecorded();

  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<Batch>& batches() const { return _batches; }
  const Projection& projection() const { return _projection; }

  // Draws the recorded frame from quad `fromQuad` on with these programs into the bound
  // framebuffer. Runs of quads wholly outside `within` (the scissor's rectangle) are left
  // out: they would leave no pixel there, and each call costs a software GL its setup.
  void Draw(const ShadingPrograms& programs, int fromQuad = 0, const ClipRect& within = {});

  int drawCalls() const { return _drawCalls; }
  int quads() const { return static_cast<int>(_vertices.size() / 4); }

 private:
  bool Touches(const Batch& batch, const ClipRect& within) const;

  std::vector<Vertex> _vertices;
  std::vector<Batch> _batches;
  unsigned _vertexBuffer = 0;
  unsigned _indexBuffer = 0;
  Projection _projection;
  int _drawCalls = 0;
};
