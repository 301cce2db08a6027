#pragma once
// Records a frame's quads, then draws them in as few calls as it can: consecutive quads
// that share a texture, a program, blending and a projection go out in one
// glDrawElements. Recording touches no GL, so a frame can be compared with the previous
// one before anything is drawn. Memory is reserved once, so a steady frame allocates
// nothing. Drawing needs a current GL context.
//
// Quads kept from one frame to the next elsewhere (laid-out labels) can be added under a
// stamp that names their content: they are copied in only when the frame's vertices are
// read, and a still frame is found still by comparing their stamps, not their vertices.

#include <cstdint>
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

// Quads added by AddKeptQuads: where they go in the frame, and what they are.
struct KeptRun {
  int firstQuad = 0;
  int quadCount = 0;
  std::uint64_t stamp = 0;  // the same stamp, the same quads
  const Vertex* source = nullptr;
  bool operator==(const KeptRun& other) const {  // the source may move; its content goes with the stamp
    return firstQuad == other.firstQuad && quadCount == other.quadCount && stamp == other.stamp;
  }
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
  // The same for quads that stay as they are, where they are, until the next Begin, named by
  // `stamp`: quads added under one stamp must always be the same quads. They are copied in
  // when the vertices are first read.
  void AddKeptQuads(unsigned texture, std::span<const Vertex> quads, std::uint64_t stamp,
                    EShading shading = EShading::Plain);
  // Forgets every quad recorded so far: what comes next covers them all.
  void DropRecorded();

  // The frame's vertices, four to a quad (kept quads are copied in here on the first read).
  std::span<const Vertex> vertices() const;
  // The same, with the places of kept quads not filled in yet (they hold anything): for
  // comparing what lies between kept runs without copying them.
  std::span<const Vertex> verticesBesideKept() const { return {_vertices.data(), _count}; }
  const std::vector<KeptRun>& keptRuns() const { return _kept; }
  const std::vector<Batch>& batches() const { return _batches; }
  const Projection& projection() const { return _projection; }

  // Draws the recorded frame from quad `fromQuad` on with these programs into the bound
  // framebuffer. Runs of quads wholly outside `within` (the scissor's rectangle) are left
  // out: they would leave no pixel there, and each call costs a software GL its setup.
  void Draw(const ShadingPrograms& programs, int fromQuad = 0, const ClipRect& within = {});

  int drawCalls() const { return _drawCalls; }
  int quads() const { return static_cast<int>(_count / 4); }

 private:
  bool Touches(const Batch& batch, const ClipRect& within) const;
  // Extends the draw calls by `count` quads of this state; answers the first one's index.
  int Extend(const DrawState& state, int count);
  // Makes room for `count` more vertices (room once made is kept: nothing is written).
  Vertex* Grow(std::size_t count);
  void CopyKeptIn() const;

  // The frame's vertices are the first `_count`; the vector only grows. Kept runs are
  // copied into their places when first read (hence mutable: the frame is the same).
  mutable std::vector<Vertex> _vertices;
  std::size_t _count = 0;
  std::vector<KeptRun> _kept;
  mutable std::size_t _keptCopied = 0;  // of `_kept`, those already copied in
  std::vector<Batch> _batches;
  unsigned _vertexBuffer = 0;
  unsigned _indexBuffer = 0;
  Projection _projection;
  int _drawCalls = 0;
};
