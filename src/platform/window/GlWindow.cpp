#include "platform/window/GlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/services/Log.h"

namespace {

bool StartVideo(bool offscreen) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    return true;
  }
  if (offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    // The GL library stays loaded for the run: SDL would unload it with the last window,
    // and a driver unloaded with its allocations still live reads as leaks to LeakSanitizer.
    if (SDL_GL_LoadLibrary(nullptr) != 0) Log::Warn("window: no GL library yet: %s", SDL_GetError());
    return true;
  }
  Log::Error("window: SDL video does not start: %s", SDL_GetError());
  return false;
}

void AskForGles2() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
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
  const int x = desc.x && desc.y ? *desc.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = desc.x && desc.y ? *desc.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window->_window = SDL_CreateWindow(desc.title.c_str(), x, y, desc.width, desc.height, flags);
  if (window->_window == nullptr) {
    Log::Error("window: no window: %s", SDL_GetError());
    return nullptr;
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (window->_context == nullptr) {
    Log::Error("window: no OpenGL ES 2 context: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->_window, window->_context);
  if (!desc.offscreen && desc.vsync) {
    window->_vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!window->_vsync) Log::Warn("window: no vsync (%s); frames are paced by the clock", SDL_GetError());
  }
  return window;
}

GlWindow::~GlWindow() {
  if (_context != nullptr) SDL_GL_DeleteContext(_context);
  if (_window != nullptr) SDL_DestroyWindow(_window);
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(_window, _context); }
void GlWindow::Swap() { SDL_GL_SwapWindow(_window); }
void GlWindow::SetSize(int width, int height) { SDL_SetWindowSize(_window, width, height); }

void GlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warn("window: fullscreen cannot change: %s", SDL_GetError());
}

bool GlWindow::fullscreen() const { return (flags() & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void GlWindow::GetPosition(int& x, int& y) const { SDL_GetWindowPosition(_window, &x, &y); }
void GlWindow::SetPosition(int x, int y) { SDL_SetWindowPosition(_window, x, y); }

void GlWindow::SetIcon(const Bitmap& picture) {
  if (picture.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  // SDL wants straight alpha, top row first; the bitmap keeps premultiplied alpha, bottom row first.
  for (int row = 0; row < picture.height; ++row) {
    auto* out = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch;
    for (int column = 0; column < picture.width; ++column) {
      const Uint8* in = picture.Pixel(column, picture.height - 1 - row);
      const int alpha = in[3];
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
  if (SDL_GetWindowDisplayMode(_window, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}
