#pragma once
// The shader program every quad is drawn with (GLSL ES 1.00, so it runs on GLES 2 and
// WebGL 1), and the binding of the Vertex layout to its attributes. Needs a current GL
// context.

#include <cstdint>

#include "platform/engine/Color.h"

class SpriteProgram {
 public:
  // Compiles and links; false (with a log line) when the GL refuses.
  bool Create();
  void Destroy();
  bool valid() const { return _program != 0; }

  // Makes the program current and points the attributes at `vertices` (a bound buffer).
  void Bind() const;
  // World or screen point -> clip space: clip = point * scale + offset.
  void SetProjection(float scaleX, float scaleY, float offsetX, float offsetY) const;
  // The fill levels of the liquid's band edges: band k spans bottom + k * height.
  void SetBands(float bottom, float height) const;
  // Colour of the hidden-layer cover (before the sprite's tint).
  void SetCoverColor(Color color) const;

 private:
  unsigned _program = 0;
  int _projection = -1;
  int _bands = -1;
  int _cover = -1;
  int _atlas = -1;
};
