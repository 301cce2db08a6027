#include "platform/window/Display.h"

#include <GLES2/gl2.h>

#include "platform/engine/Screen.h"

namespace {

std::unique_ptr<Display>& ActiveDisplay() {
  static std::unique_ptr<Display> active;
  return active;
}

}  // namespace

Display* Display::Open(const GlWindowDesc& desc) {
  Close();
  std::unique_ptr<Display> display(new Display());
  display->_window = GlWindow::Open(desc);
  if (!display->_window) {
    return nullptr;
  }
  display->_renderer = std::make_unique<FrameRenderer>();
  if (!display->_renderer->Create()) {
    return nullptr;
  }
  ActiveDisplay() = std::move(display);
  return ActiveDisplay().get();
}

Display* Display::Active() { return ActiveDisplay().get(); }

void Display::Close() {
  if (Display* display = Active()) {
    display->_window->MakeCurrent();  // GL objects go with their own context
  }
  ActiveDisplay().reset();
}

void Display::Render() {
  _window->MakeCurrent();
  if (_window->offscreen() && (_window->width() != Screen::width() || _window->height() != Screen::height())) {
    _window->SetSize(Screen::width(), Screen::height());
  }
  _renderer->Render(_window->pixelWidth(), _window->pixelHeight());
}

void Display::Finish() {
  _window->MakeCurrent();
  glFinish();
}

Bitmap Display::Capture() {
  Render();
  return _renderer->ReadPixels(_window->pixelWidth(), _window->pixelHeight());
}
