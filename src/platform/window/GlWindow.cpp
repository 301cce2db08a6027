#include "platform/window/GlWindow.h"

#include <SDL2/SDL.h>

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
  std::unique_ptr<GlWindow> window(new GlWindow());
  window->_offscreen = desc.offscreen;
  window->_window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                                     desc.height, flags);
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
