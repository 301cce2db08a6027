/*
 * Draws a frame into an off-screen RGBA texture and copies it to other framebuffers, by blit or by
 * a textured quad. Bind has to come first: it makes or reuses the texture, leaves its framebuffer
 * bound and sets the size and blit flag that Present and CopyToBound rely on. DrawQuad serves both
 * copies, and its vertex buffer is made on first use. That buffer does not depend on the size, so
 * Release leaves it alone and only the destructor deletes it.
 */
#include "platform/render/FrameTarget.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "platform/render/Vertex.h"

namespace {

// Whether the current context is GLES 3 or later (the browser's WebGL 1 is not).
bool ContextBlits() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  constexpr const char* kPrefix = "OpenGL ES ";
  // A desktop GL version string starts with its number and fails the prefix test, so such a
  // context takes the drawn copy. "OpenGL ES 3.2" passes with '3' right after the prefix, and
  // "OpenGL ES 2.0" is turned down there.
  if (version == nullptr || std::strncmp(version, kPrefix, std::strlen(kPrefix)) != 0) return false;
  return version[std::strlen(kPrefix)] >= '3' && version[std::strlen(kPrefix)] <= '9';
#endif
}

}  // namespace

FrameTarget::~FrameTarget() {
  Release();
  if (_quad != 0) glDeleteBuffers(1, &_quad);
}

void FrameTarget::Release() {
  if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
  if (_texture != 0) glDeleteTextures(1, &_texture);
  _framebuffer = _texture = 0;
  _width = _height = 0;
}

bool FrameTarget::Bind(int width, int height, bool& ok) {
  ok = true;
  if (_framebuffer != 0 && width == _width && height == _height) {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return false;
  }
  Release();
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  // The null pointer allocates storage without filling it, so after a true answer the caller has
  // to draw the whole frame, not just what changed.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter wants mip levels; with level 0 alone the texture would be
  // incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
  ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  _width = width;
  _height = height;
  _blits = ContextBlits();
  return true;
}

void FrameTarget::Present(const SpriteProgram& plain) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _width, _height);
  DrawQuad(plain);
}

// The drawn copy needs no rectangle: the scissor holds it to the same one.
void FrameTarget::CopyToBound(const SpriteProgram& plain, [[maybe_unused]] int x0, [[maybe_unused]] int y0,
                              [[maybe_unused]] int x1, [[maybe_unused]] int y1) {
#ifndef __EMSCRIPTEN__
  if (_blits) {
    GLint bound = 0;
    // This query gives the draw binding. Only the read binding changes for the blit, and binding
    // GL_FRAMEBUFFER afterwards sets both back to the caller's target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return;
  }
#endif
  glViewport(0, 0, _width, _height);
  DrawQuad(plain);
}

void FrameTarget::DrawQuad(const SpriteProgram& plain) {
  if (_quad == 0) {
    // Clip space corners with the texture's corners, white tint.
    Vertex corners[4];
    const float xy[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
      corners[i].x = xy[i][0];
      corners[i].y = xy[i][1];
      // Maps -1..1 to 0..1: x = -1 gives u = 0 and x = 1 gives u = 1.
      corners[i].u = (xy[i][0] + 1) / 2;
      corners[i].v = (xy[i][1] + 1) / 2;
    }
    glGenBuffers(1, &_quad);
    glBindBuffer(GL_ARRAY_BUFFER, _quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  }
  // The copy must replace what is there, alpha included, not mix with it. Blending is switched on
  // again at the end whatever its state was before, so callers get it back enabled.
  glDisable(GL_BLEND);
  glBindBuffer(GL_ARRAY_BUFFER, _quad);
  plain.Bind();
  plain.PointAt(0);
  plain.SetProjection(1, 1, 0, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glEnable(GL_BLEND);
}

// Leaves `framebuffer` bound, so a caller that goes on drawing elsewhere must bind its own target
// again.
Bitmap FrameTarget::ReadFramebuffer(unsigned framebuffer, int width, int height) {
  Bitmap bitmap = Bitmap::Blank(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.rgba.data());
  for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4) {
    bitmap.rgba[i] = 255;
  }
  return bitmap;
}
