/*
 * Opens an SDL window with an OpenGL ES 2 context, wraps the SDL calls made on it, and settles how
 * a finished frame reaches the screen. Open works in a fixed order: video, GL attributes, window,
 * context, swap interval, then the search for GLX's partial copy, since later steps rely on what
 * earlier ones set up. A visible window without working vsync may get the partial copy, and
 * ShowPart then serves beside Swap. That copy keeps the display and drawable that were current
 * when Open looked for them.
 */
#include "platform/window/GlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/services/Log.h"

namespace {

// The GL library stays loaded for the run: SDL would unload it with the last window,
// and a driver unloaded with its allocations still live reads as leaks to LeakSanitizer.
void KeepGlLibrary() {
  // SDL counts the loads of the GL library; this extra one is not given back, so the count stays
  // above zero when the last window closes. A failed try leaves the flag false, so the next Open
  // tries again while this one carries on.
  static bool kept = false;
  if (kept) return;
  kept = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!kept) Log::Warn("window: no GL library yet: %s", SDL_GetError());
}

// Video may already be up: the window runner starts it to check the kept placement.
bool StartVideo(bool offscreen) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // SDL reads the hint while it picks a driver, so it has to be set before the subsystem starts;
    // with video already up, the running driver stays.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error("window: SDL video does not start: %s", SDL_GetError());
      return false;
    }
  }
  KeepGlLibrary();
  return true;
}

// SDL uses these attributes when it creates the window and its context, so they must be set before
// SDL_CreateWindow.
void AskForGles2() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// GLX's entry points, looked up through SDL so that nothing links against GLX itself.
using CurrentDisplayFn = void* (*)();
using CurrentDrawableFn = unsigned long (*)();
using QueryExtensionsFn = const char* (*)(void* display, int screen);
using CopySubBufferFn = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
using QueryDrawableFn = void (*)(void* display, unsigned long drawable, int attribute, unsigned* value);
constexpr int kGlxWidth = 0x801D, kGlxHeight = 0x801E;  // GLX_WIDTH, GLX_HEIGHT

// Finds a whole word in a space-separated list, as a plain find would also accept the start of a
// longer name. For "ab" in "abc ab" the match at 0 is followed by "c" and rejected; the search
// resumes at 1 and accepts the match at 4.
bool HasWord(std::string_view list, std::string_view word) {
  for (std::size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
    const bool starts = at == 0 || list[at - 1] == ' ';
    const bool ends = at + word.size() == list.size() || list[at + word.size()] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

// glXCopySubBufferMESA for the current context when it is GLX's and offers it; no copy
// otherwise (another video driver, or SDL driving X11 through EGL).
GlxPartCopy FindCopySubBuffer() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return {};
  const auto currentDisplay = reinterpret_cast<CurrentDisplayFn>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  const auto currentDrawable = reinterpret_cast<CurrentDrawableFn>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  const auto query = reinterpret_cast<QueryExtensionsFn>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  if (currentDisplay == nullptr || currentDrawable == nullptr || query == nullptr) return {};
  void* display = currentDisplay();
  const char* extensions = display != nullptr ? query(display, 0) : nullptr;
  // The extension list decides, not the lookup: a GLX lookup may answer a non-null pointer for a
  // function the driver does not support.
  if (extensions == nullptr || !HasWord(extensions, "GLX_MESA_copy_sub_buffer")) return {};
  const auto queryDrawable = reinterpret_cast<QueryDrawableFn>(SDL_GL_GetProcAddress("glXQueryDrawable"));
  if (queryDrawable == nullptr) return {};
  // Should this last lookup give null, copy is null and showsPart() answers false, just as with
  // the empty results above.
  return {display, currentDrawable(), reinterpret_cast<CopySubBufferFn>(SDL_GL_GetProcAddress("glXCopySubBufferMESA")),
          queryDrawable};
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowDesc& desc) {
  if (!StartVideo(desc.offscreen)) {
    return nullptr;
  }
  AskForGles2();
  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |= desc.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (desc.fullscreen && !desc.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<GlWindow> window(new GlWindow());
  window->_offscreen = desc.offscreen;
  // A position counts only as a pair: with x 80 and no y, both coordinates are centred.
  const int x = desc.x && desc.y ? *desc.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = desc.x && desc.y ? *desc.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window->_window = SDL_CreateWindow(desc.title.c_str(), x, y, desc.width, desc.height, flags);
  // An early return from here on destroys the half-built object; the destructor skips a handle
  // that is still null.
  if (window->_window == nullptr) {
    Log::Error("window: no window: %s", SDL_GetError());
    return nullptr;
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (window->_context == nullptr) {
    Log::Error("window: no OpenGL ES 2 context: %s", SDL_GetError());
    return nullptr;
  }
  // The swap interval and the GLX lookups below act on the context that is current on this thread.
  SDL_GL_MakeCurrent(window->_window, window->_context);
  if (!desc.offscreen && desc.vsync) {
    window->_vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!window->_vsync) Log::Warn("window: no vsync (%s); frames are paced by the clock", SDL_GetError());
  }
  // Comes after the vsync attempt because its outcome decides: a window whose swaps wait for the
  // display keeps to whole swaps.
  if (!desc.offscreen && !window->_vsync) window->_partShown = FindCopySubBuffer();
  return window;
}

// The context goes before the window it was made for. SDL's video stays up, so another window can
// be opened later.
GlWindow::~GlWindow() {
  if (_context != nullptr) SDL_GL_DeleteContext(_context);
  if (_window != nullptr) SDL_DestroyWindow(_window);
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(_window, _context); }
void GlWindow::Swap() { SDL_GL_SwapWindow(_window); }

void GlWindow::ShowPart(int x, int y, int width, int height) {
  if (_partShown.copy == nullptr) return;
  // SDL may tell a size the X window does not have (fullscreen where no window manager
  // resizes it); the driver's back buffer has the X window's, and a copy beyond it is an
  // X error that ends the program. The X window's size is asked again when SDL's changes.
  const int sdlWidth = pixelWidth(), sdlHeight = pixelHeight();
  // _shownFor starts at -1, -1, which no real size equals, so the first call asks the X window.
  // Later calls ask again only after SDL's size changes, which spares a query per frame.
  if (sdlWidth != _shownFor[0] || sdlHeight != _shownFor[1]) {
    unsigned w = 0, h = 0;
    _partShown.query(_partShown.display, _partShown.drawable, kGlxWidth, &w);
    _partShown.query(_partShown.display, _partShown.drawable, kGlxHeight, &h);
    _shownFor = {sdlWidth, sdlHeight};
    _drawableSize = {static_cast<int>(w), static_cast<int>(h)};
  }
  // Clips the right and top edges to the X window. With a drawable 540 wide, x 100 and width 500
  // give right 540, so 440 pixels are copied; a rectangle wholly beyond the edge copies nothing.
  const int right = std::min(x + width, _drawableSize[0]), top = std::min(y + height, _drawableSize[1]);
  if (right > x && top > y) _partShown.copy(_partShown.display, _partShown.drawable, x, y, right - x, top - y);
}

void GlWindow::SetSize(int width, int height) { SDL_SetWindowSize(_window, width, height); }

void GlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warn("window: fullscreen cannot change: %s", SDL_GetError());
}

// SDL's desktop fullscreen constant includes the plain fullscreen bit, so the test answers true
// for either kind.
bool GlWindow::fullscreen() const { return (flags() & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void GlWindow::GetPosition(int& x, int& y) const { SDL_GetWindowPosition(_window, &x, &y); }
void GlWindow::SetPosition(int x, int y) { SDL_SetWindowPosition(_window, x, y); }

void GlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window, title.c_str()); }

// Converts the picture into a temporary surface. SDL makes its own copy of the icon, so the
// surface is freed right after the call.
void GlWindow::SetIcon(const Bitmap& picture) {
  if (picture.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  // SDL wants straight alpha, top row first; the bitmap keeps premultiplied alpha, bottom row first.
  for (int row = 0; row < picture.height; ++row) {
    // Rows are stepped by the surface's pitch, which may be larger than width * 4.
    auto* out = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch;
    for (int column = 0; column < picture.width; ++column) {
      const Uint8* in = picture.Pixel(column, picture.height - 1 - row);
      const int alpha = in[3];
      // Divides the alpha back out: a channel of 64 at alpha 128 becomes 64 * 255 / 128 = 127.
      // Alpha 0 would divide by zero and gives black instead, and the cap holds a channel larger
      // than its alpha at 255.
      for (int channel = 0; channel < 3; ++channel)
        out[column * 4 + channel] = alpha == 0 ? 0 : static_cast<Uint8>(std::min(255, in[channel] * 255 / alpha));
      out[column * 4 + 3] = static_cast<Uint8>(alpha);
    }
  }
  SDL_SetWindowIcon(_window, surface);
  SDL_FreeSurface(surface);
}

int GlWindow::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return w;
}

int GlWindow::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return h;
}

int GlWindow::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int GlWindow::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

unsigned GlWindow::windowId() const { return SDL_GetWindowID(_window); }

unsigned GlWindow::flags() const { return SDL_GetWindowFlags(_window); }

int GlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  // SDL reports 0 for an unknown rate. The window runner divides by this value to get its frame
  // period, so the answer must stay above zero.
  if (SDL_GetWindowDisplayMode(_window, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}
