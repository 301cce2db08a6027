#pragma once
// The frame kept between frames: a texture the size of the drawable that the renderer
// draws into, so that a frame in which little changed redraws only the pixels that did,
// and a frame in which nothing changed draws nothing. Present copies it to the window's
// framebuffer. Needs a current GL context.

#include "platform/render/Bitmap.h"
#include "platform/render/SpriteProgram.h"

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Makes it `width` x `height` (its content is lost when the size changes; answers
  // whether it did) and binds it for drawing. False in `ok` when the GL refuses.
  bool Bind(int width, int height, bool& ok);
  // Copies the kept frame to the default framebuffer with `plain` (texture times tint).
  void Present(const SpriteProgram& plain);
  // Copies this frame's pixels x0..x1, y0..y1 (the current scissor's rectangle) into the
  // bound framebuffer of the same size: with GLES 3's framebuffer blit where the context
  // has it (on llvmpipe about a third of a drawn copy's cost, and the same pixels), else
  // drawn with `plain`, no blending, where the scissor lets it.
  void CopyToBound(const SpriteProgram& plain, int x0, int y0, int x1, int y1);
  // The kept frame's pixels (opaque, bottom row first).
  Bitmap ReadPixels() const { return ReadFramebuffer(_framebuffer, _width, _height); }

  // The pixels of a framebuffer (0: the window's own), opaque, bottom row first.
  static Bitmap ReadFramebuffer(unsigned framebuffer, int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }

 private:
  void Release();
  void DrawQuad(const SpriteProgram& plain);

  unsigned _framebuffer = 0;
  unsigned _texture = 0;
  unsigned _quad = 0;  // the vertex buffer of the full-screen copy
  bool _blits = false;  // the context has GLES 3's framebuffer blit
  int _width = 0;
  int _height = 0;
};
