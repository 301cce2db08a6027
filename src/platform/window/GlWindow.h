#pragma once
// An SDL window with an OpenGL ES 2 context: a visible, resizable, high-DPI window for
// play, or an offscreen one (SDL's "offscreen" video driver on Mesa's EGL, no display
// needed) for screenshots in tests and CI.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Bitmap.h"

struct SDL_Window;

struct GlWindowDesc {
  std::string title = "decant";
  int width = 540;       // window size in screen points
  int height = 960;
  bool offscreen = false;
  bool vsync = true;
  std::optional<int> x{};  // screen position of the top left corner; empty: centred
  std::optional<int> y{};
  bool fullscreen = false;  // opens fullscreen on the display (the size is kept for later)
};

// GLX's display and drawable of a window, its copy of part of the back buffer, and the
// query of the drawable's size.
struct GlxPartCopy {
  void* display = nullptr;
  unsigned long drawable = 0;
  void (*copy)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
  void (*query)(void* display, unsigned long drawable, int attribute, unsigned* value) = nullptr;  // glXQueryDrawable
};

class GlWindow {
 public:
  // Initialises SDL's video as needed and opens the window; nullptr (with a log line)
  // when no window or context can be had.
  static std::unique_ptr<GlWindow> Open(const GlWindowDesc& desc);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  void MakeCurrent();
  void Swap();
  // Puts the pixels x, y, width x height of the back buffer on screen (origin at the
  // bottom left), as much of them as the X window has, and leaves the back buffer as it
  // was; only where showsPart().
  void ShowPart(int x, int y, int width, int height);
  void SetSize(int width, int height);  // the offscreen window follows the engine's screen
  // Desktop fullscreen (the screen's own mode, no mode switch) or back to the window.
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;
  // The top left corner on the desktop, in screen points.
  void GetPosition(int& x, int& y) const;
  void SetPosition(int x, int y);
  // The picture the desktop shows for the window (taskbar, title bar).
  void SetIcon(const Bitmap& picture);
  void SetTitle(const std::string& title);
  int width() const;           // screen points
  int height() const;
  int pixelWidth() const;      // drawable pixels (twice the points on a high-DPI screen)
  int pixelHeight() const;
  unsigned windowId() const;
  unsigned flags() const;       // SDL's window flags (shown, hidden, minimised, ...)
  int refreshRate() const;      // the display's frames per second (60 when it does not say)
  bool offscreen() const { return _offscreen; }
  bool vsync() const { return _vsync; }  // swaps wait for the display's refresh
  // Whether ShowPart works: GLX's copy of part of the back buffer (an X11 window whose
  // swaps do not wait for the display anyway, so nothing tear-free is given up). The
  // back buffer then keeps the last frame, and a frame that changed little shows little.
  bool showsPart() const { return _partShown.copy != nullptr; }

 private:
  GlWindow() = default;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _offscreen = false;
  bool _vsync = false;
  GlxPartCopy _partShown;
  std::array<int, 2> _shownFor{-1, -1};    // SDL's drawable size when the X window's was asked
  std::array<int, 2> _drawableSize{0, 0};  // the X window's, in pixels
};
