// The desktop backend's main loop: SDL events in, engine steps, one render per frame.
// A frame in which nothing changed is not drawn nor swapped (the window keeps showing
// the last one), and a hidden or minimised window draws nothing; the engine steps on
// either way. Frames are paced by vsync where it works and by the display's refresh
// period on the timer otherwise (or when nothing was swapped).
#include <SDL2/SDL.h>

#include "platform/engine/Application.h"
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

// What the window events say about drawing.
struct WindowView {
  bool visible = true;       // neither hidden nor minimised
  bool needsPresent = true;  // the window lost its pixels (shown again, uncovered)
};

// Handles one window or application event; answers false when the loop should end.
bool HandleEvent(const SDL_Event& event, const WindowConfig& config, GlWindow& window, WindowView& view) {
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
    case SDL_KEYDOWN:
      if (IsFullscreenToggle(event.key)) {
        window.SetFullscreen(!window.fullscreen());
      } else if (const std::optional<EKey> key = GameKeyOf(event.key); key && config.onKey) {
        config.onKey(*key);
      }
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          view.visible = false;
          Call(config.onPause);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          view = {true, true};
          Call(config.onResume);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          view.visible = false;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          view = {true, true};
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Call(config.onFocusLost);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Engine::Current().SetScreenSize(window.width(), window.height());
          break;
        default:
          break;
      }
      return true;
    default:
      return true;
  }
}

// A frame that did not wait for the display (no vsync, a driver that claims it but does
// not wait, nothing swapped) would follow the last at once and spin the processor: wait
// out the rest of the display's refresh period instead. After a swap that waited, there
// is nothing left to wait.
void PaceFrame(Uint64 frameStart, double ticksPerSecond, double period_s) {
  const double spent_s = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
  const double rest_ms = (period_s - spent_s) * 1000.0;
  if (rest_ms >= 1.0) SDL_Delay(static_cast<Uint32>(rest_ms));
}

// The time one frame may take: the display's refresh period, or longer when the game
// asks for a lower frame rate.
double FramePeriod(double refreshRate) {
  const int target = Application::targetFrameRate();
  return 1.0 / (target != Application::kDisplayRate && target < refreshRate ? target : refreshRate);
}

// The screen saver follows the game's setting (SDL keeps it off by default).
void FollowScreenSetting(bool& keptOn) {
  if (keptOn == Application::keepScreenOn()) return;
  keptOn = Application::keepScreenOn();
  if (keptOn) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool Visible(GlWindow& window) {
  return (window.flags() & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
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
  bool screenKeptOn = !SDL_IsScreenSaverEnabled();
  bool running = true;
  bool firstFrame = true;
  WindowView view{Visible(window), true};
  while (running && !QuitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      running = HandleEvent(event, config, window, view) && running;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed_s = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    if (frame) frame(elapsed_s);
    Engine::Current().Advance(elapsed_s);
    if (view.visible) {
      const bool drew = display->Render();
      if (!drew && view.needsPresent) display->Present();
      if (drew || view.needsPresent) {
        window.Swap();
        view.needsPresent = false;
        if (firstFrame) Log::Info("window: first frame drawn");  // start-up benchmarks wait for this line
        firstFrame = false;
      }
    }
    FollowScreenSetting(screenKeptOn);
    PaceFrame(now, ticksPerSecond, FramePeriod(window.refreshRate()));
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
  if (display == nullptr) return {};
  const FrameStats& stats = display->stats();
  const PixelRect& r = stats.redrawn;
  return {stats.drawCalls, stats.quads, r.empty() ? 0 : (r.x1 - r.x0) * (r.y1 - r.y0)};
}
