#pragma once
// Collects quads and draws them in as few calls as it can: consecutive quads that use the
// same texture and projection go out in one glDrawElements. Memory is reserved once, so
// a steady frame allocates nothing. Needs a current GL context.

#include <vector>

#include "platform/render/SpriteProgram.h"
#include "platform/render/Vertex.h"

struct Projection {
  float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
  bool operator==(const Projection&) const = default;
};

class Batcher {
 public:
  static constexpr int kMaxQuads = 16000;  // quads per draw call (16-bit indices)

  bool Create();
  void Destroy();

  // Starts a frame with this program current.
  void Begin(const SpriteProgram& program);
  // Points that follow are mapped to clip space this way (a change draws what is pending).
  void SetProjection(const Projection& projection);
  // Four vertices to fill (bottom-left, bottom-right, top-left, top-right), drawn with
  // `texture`. Valid until the next call.
  Vertex* AddQuad(unsigned texture);
  // Draws everything pending.
  void Flush();

  int drawCalls() const { return _drawCalls; }
  int quads() const { return _quads; }
  void ResetStats() { _drawCalls = 0; _quads = 0; }

 private:
  const SpriteProgram* _program = nullptr;
  std::vector<Vertex> _vertices;
  unsigned _vertexBuffer = 0;
  unsigned _indexBuffer = 0;
  unsigned _texture = 0;
  Projection _projection;
  int _drawCalls = 0;
  int _quads = 0;
};
