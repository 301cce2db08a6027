#include "platform/window/Display.h"

#include <GLES2/gl2.h>

#include <future>

#include "platform/engine/Screen.h"

namespace {

// Held by a plain pointer on purpose: a display still open when the process ends is not
// torn down by static destructors, which would close the GL driver under the feet of
// the leak checker and of SDL's own exit handling. Close() ends it when asked.
Display*& ActiveDisplay() {
  static Display* active = nullptr;
  return active;
}

}  // namespace

std::future<FontAtlas> Display::BakeGlyphs() {
  return std::async(std::launch::async, [] {
    FontAtlas baked;
    baked.Load();
    return baked;
  });
}

// The glyphs are baked while the window and its GL context come up.
Display* Display::Open(const GlWindowDesc& desc) { return Open(desc, BakeGlyphs()); }

Display* Display::Open(const GlWindowDesc& desc, std::future<FontAtlas> font) {
  Close();
  std::unique_ptr<Display> display(new Display());
  display->_window = GlWindow::Open(desc);
  if (!display->_window) {
    return nullptr;
  }
  display->_renderer = std::make_unique<FrameRenderer>();
  if (!display->_renderer->Create(font.get())) {
    return nullptr;
  }
  display->_renderer->KeepFrameInWindow(display->_window->showsPart());
  display->_bufferWidth = display->_window->pixelWidth();
  display->_bufferHeight = display->_window->pixelHeight();
  ActiveDisplay() = display.release();
  return ActiveDisplay();
}

Display* Display::Active() { return ActiveDisplay(); }

void Display::Close() {
  Display* display = ActiveDisplay();
  if (display == nullptr) return;
  display->_window->MakeCurrent();  // GL objects go with their own context
  ActiveDisplay() = nullptr;
  delete display;
}

bool Display::Render() {
  _window->MakeCurrent();
  if (_window->offscreen() && (_window->width() != Screen::width() || _window->height() != Screen::height())) {
    _window->SetSize(Screen::width(), Screen::height());
  }
  FollowWindowSize();
  if (!_renderer->Render(_window->pixelWidth(), _window->pixelHeight())) return false;
  if (_window->showsPart()) {
    _unshown.Include(_renderer->stats().redrawn);
  } else if (!_window->offscreen()) {
    _renderer->Present();
  }
  return true;
}

void Display::Present() {
  _window->MakeCurrent();
  if (_window->showsPart()) {
    _unshown = {0, 0, _window->pixelWidth(), _window->pixelHeight()};
  } else {
    _renderer->Present();
  }
}

void Display::FollowWindowSize() {
  const int width = _window->pixelWidth(), height = _window->pixelHeight();
  if (!_window->showsPart() || (width == _bufferWidth && height == _bufferHeight)) return;
  // The GL driver learns a new window size at a swap only: a part copied before it would
  // come from a back buffer of the old size (beyond its edge, an X error that ends the
  // process). The swap shows the kept frame once more; the frame is then drawn whole.
  _window->Swap();
  _renderer->Invalidate();
  _bufferWidth = width;
  _bufferHeight = height;
}

void Display::Show() {
  if (!_window->showsPart()) {
    _window->Swap();
    return;
  }
  if (!_unshown.empty()) _window->ShowPart(_unshown.x0, _unshown.y0, _unshown.x1 - _unshown.x0, _unshown.y1 - _unshown.y0);
  _unshown = {};
}

void Display::Finish() {
  _window->MakeCurrent();
  glFinish();
}

Bitmap Display::Capture() {
  Render();
  return _renderer->ReadPixels();
}
