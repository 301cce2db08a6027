#pragma once
// The one place frames are drawn to: a GL window and the renderer bound to its context.
// The window runner opens a visible display; a screenshot without one opens an offscreen
// display on first use and keeps it for later shots.

#include <future>
#include <memory>

#include "platform/render/Bitmap.h"
#include "platform/render/FrameRenderer.h"
#include "platform/window/GlWindow.h"

class Display {
 public:
  // Opens a display and makes it the active one; nullptr when no window or context can
  // be had. The glyphs are baked meanwhile, or were started earlier with BakeGlyphs.
  static Display* Open(const GlWindowDesc& desc);
  static Display* Open(const GlWindowDesc& desc, std::future<FontAtlas> glyphs);
  // Starts baking the glyphs on a thread of their own.
  static std::future<FontAtlas> BakeGlyphs();
  // The active display, or nullptr.
  static Display* Active();
  // Closes the active display.
  static void Close();

  // Brings the frame up to date with the engine's and copies it to the window when
  // anything changed (the drawable follows the engine's screen size when offscreen,
  // where nothing is shown and so nothing is copied); answers whether it did, that is
  // whether the window needs Show.
  bool Render();
  // Copies the kept frame to the window again (the window lost its pixels).
  void Present();
  // Puts the frame on screen: a swap, or where the window shows part of its back buffer,
  // the pixels changed since the last Show.
  void Show();
  // The next Render draws every pixel anew.
  void Invalidate() { _renderer->Invalidate(); }
  // Keeps the frame in the window's own framebuffer instead of a texture (as a window
  // that shows part of its back buffer does); only for a framebuffer of a fixed size
  // that keeps its pixels, such as the offscreen one while the screen keeps its size.
  void KeepFrameInWindow(bool inWindow) { _renderer->KeepFrameInWindow(inWindow); }
  // Waits until the GL has finished drawing (timing; a window's swap does this anyway).
  void Finish();
  // Brings the frame up to date and answers its pixels (bottom row first).
  Bitmap Capture();

  GlWindow& window() { return *_window; }
  const FrameStats& stats() const { return _renderer->stats(); }

 private:
  Display() = default;
  // Where the window shows part of its back buffer: lets the GL driver take a new window
  // size before a frame is drawn into the buffer.
  void FollowWindowSize();
  std::unique_ptr<GlWindow> _window;
  std::unique_ptr<FrameRenderer> _renderer;
  int _bufferWidth = 0, _bufferHeight = 0;  // the window's size in pixels when last followed
  PixelRect _unshown;  // where the window shows part of its back buffer: what changed since
};
