// The desktop backend's main loop: SDL events in, engine steps, one render per frame.
#include <SDL2/SDL.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderEntry.h"
#include "platform/services/Log.h"
#include "platform/window/Display.h"
#include "platform/window/SdlInput.h"

namespace {

bool& QuitRequested() {
  static bool requested = false;
  return requested;
}

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Handles one window or application event; answers false when the loop should end.
bool HandleEvent(const SDL_Event& event, const WindowConfig& config, GlWindow& window) {
  if (PushPointerEvent(event, window.width(), window.height())) {
    return true;
  }
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      Call(config.onPause);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      Call(config.onResume);
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Call(config.onPause);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) Call(config.onResume);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Engine::Current().SetScreenSize(window.width(), window.height());
      }
      return true;
    default:
      return true;
  }
}

// Without vsync a frame would follow the last at once and spin the processor: wait out
// the rest of a 1/60 s frame instead.
void PaceFrame(Uint64 frameStart, double ticksPerSecond) {
  const double spent_s = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
  const double rest_ms = (1.0 / 60.0 - spent_s) * 1000.0;
  if (rest_ms >= 1.0) SDL_Delay(static_cast<Uint32>(rest_ms));
}

}  // namespace

int RunWindow(const WindowConfig& config, FrameCallback frame) {
  Display* display = Display::Open({config.title, config.width, config.height, false, config.vsync});
  if (display == nullptr) {
    return 1;
  }
  GlWindow& window = display->window();
  Engine::Current().SetScreenSize(window.width(), window.height());
  QuitRequested() = false;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  bool firstFrame = true;
  while (running && !QuitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      running = HandleEvent(event, config, window) && running;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed_s = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    if (frame) frame(elapsed_s);
    Engine::Current().Advance(elapsed_s);
    display->Render();
    window.Swap();
    if (firstFrame) Log::Info("window: first frame drawn");  // start-up benchmarks wait for this line
    firstFrame = false;
    if (!window.vsync()) PaceFrame(now, ticksPerSecond);
  }
  Call(config.onQuit);
  Display::Close();
  return 0;
}

void RequestWindowQuit() { QuitRequested() = true; }

bool CaptureFrame(Bitmap& pixels) {
  Display* display = Display::Active();
  if (display == nullptr) {
    display = Display::Open({"decant", Screen::width(), Screen::height(), true, false});
  }
  if (display == nullptr) {
    return false;
  }
  pixels = display->Capture();
  return true;
}

bool Screenshot(const std::string& pngPath) {
  Bitmap pixels;
  if (!CaptureFrame(pixels)) {
    Log::Error("screenshot: no GL context for %s", pngPath.c_str());
    return false;
  }
  if (!WritePng(pngPath, pixels)) {
    Log::Error("screenshot: cannot write %s", pngPath.c_str());
    return false;
  }
  return true;
}

RenderCounters LastFrameCounters() {
  const Display* display = Display::Active();
  return display ? RenderCounters{display->stats().drawCalls, display->stats().quads} : RenderCounters{};
}
