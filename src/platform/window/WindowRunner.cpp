// The desktop backend's main loop: SDL events in, engine steps, one render per frame.
// A frame in which nothing changed is not drawn nor swapped (the window keeps showing
// the last one), and a hidden window draws nothing. A minimised window is an app in the
// background: neither the engine nor the services step until it is restored, and the
// time it spent minimised never reaches the clocks. Frames are paced by vsync where it works and by the display's refresh
// period on the timer otherwise (or when nothing was swapped).
#include <SDL2/SDL.h>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderEntry.h"
#include "platform/services/Log.h"
#include "platform/window/Display.h"
#include "platform/window/GlDriverAhead.h"
#include "platform/window/SdlInput.h"
#include "platform/window/WindowPlacement.h"

namespace {

// How long a minimised window sleeps for events before it looks at the quit request again.
constexpr int kBackgroundWait_ms = 100;

bool& QuitRequested() {
  static bool requested = false;
  return requested;
}

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// What the window events say about drawing and stepping.
struct WindowView {
  bool visible = true;       // neither hidden nor minimised
  bool needsPresent = true;  // the window lost its pixels (shown again, uncovered)
  bool minimised = false;    // the game is in the background
  WindowPlacement windowed;  // the last size and place it had as a plain window
};

// A plain window (neither fullscreen, minimised nor maximised) keeps its size and place.
void KeepWindowedPlacement(GlWindow& window, WindowView& view) {
  const unsigned flags = window.flags();
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
  view.windowed.width = window.width();
  view.windowed.height = window.height();
  int x = 0, y = 0;
  window.GetPosition(x, y);
  view.windowed.x = x;
  view.windowed.y = y;
}

// Fullscreen, or back to the window's last plain size and place (a window that opened
// fullscreen has had no other size on some desktops).
void ToggleFullscreen(GlWindow& window, const WindowView& view) {
  if (!window.fullscreen()) {
    window.SetFullscreen(true);
    return;
  }
  window.SetFullscreen(false);
  window.SetSize(view.windowed.width, view.windowed.height);
  if (view.windowed.x && view.windowed.y) window.SetPosition(*view.windowed.x, *view.windowed.y);
}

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
        ToggleFullscreen(window, view);
      } else if (const std::optional<EKey> key = GameKeyOf(event.key); key && config.onKey) {
        config.onKey(*key);
      }
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          view.visible = false;
          if (!view.minimised) Call(config.onPause);
          view.minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:  // also after a maximise, which paused nothing
          view.visible = view.needsPresent = true;
          if (view.minimised) Call(config.onResume);
          view.minimised = false;
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          view.visible = false;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          view.visible = view.needsPresent = true;
          break;
        case SDL_WINDOWEVENT_MOVED:
          KeepWindowedPlacement(window, view);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Call(config.onFocusLost);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Engine::Current().SetScreenSize(window.width(), window.height());
          KeepWindowedPlacement(window, view);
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

// A kept position that no display shows any more (a monitor unplugged) is dropped.
void DropPositionOffEveryDisplay(WindowPlacement& placement) {
  if (!placement.x || !placement.y) return;
  const SDL_Rect window{*placement.x, *placement.y, placement.width, placement.height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&window, &bounds)) return;
  }
  placement.x.reset();
  placement.y.reset();
}

WindowPlacement KeptPlacement(const WindowConfig& config) {
  WindowPlacement defaults;
  defaults.width = config.width;
  defaults.height = config.height;
  return config.placementFile.empty() ? defaults : LoadWindowPlacement(config.placementFile, defaults);
}

}  // namespace

int RunWindow(const WindowConfig& config, FrameCallback frame) {
  // The size is known from the kept placement alone, so what is made for it and the glyphs
  // start first: a thread started while the driver loads waits for the load to end.
  WindowPlacement placement = KeptPlacement(config);
  if (config.onPlaced) config.onPlaced(placement.width, placement.height);
  std::future<FontAtlas> glyphs = Display::BakeGlyphs();
  const std::jthread driverLoad = LoadGlDriverAhead();
  // Video stays up for the window, which would otherwise start it a second time.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) DropPositionOffEveryDisplay(placement);
  Display* display = Display::Open({.title = config.title,
                                    .width = placement.width,
                                    .height = placement.height,
                                    .vsync = config.vsync,
                                    .x = placement.x,
                                    .y = placement.y,
                                    .fullscreen = placement.fullscreen},
                                   std::move(glyphs));
  if (display == nullptr) {
    return 1;
  }
  GlWindow& window = display->window();
  window.SetIcon(config.icon);
  Call(config.onOpened);
  Engine::Current().SetScreenSize(window.width(), window.height());
  QuitRequested() = false;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  bool screenKeptOn = !SDL_IsScreenSaverEnabled();
  bool running = true;
  bool firstFrame = true;
  WindowView view{Visible(window), true, false, placement};
  KeepWindowedPlacement(window, view);
  while (running && !QuitRequested()) {
    SDL_Event event;
    if (view.minimised && SDL_WaitEventTimeout(&event, kBackgroundWait_ms)) {
      running = HandleEvent(event, config, window, view);  // the background sleeps until an event
    }
    while (SDL_PollEvent(&event)) {
      running = HandleEvent(event, config, window, view) && running;
    }
    if (view.minimised) {
      last = SDL_GetPerformanceCounter();  // no time passes in the background
      continue;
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
        display->Show();
        view.needsPresent = false;
        if (firstFrame) {
          Log::Info("window: first frame drawn");  // start-up benchmarks wait for this line
          Call(config.onFirstFrame);
        }
        firstFrame = false;
      }
    }
    FollowScreenSetting(screenKeptOn);
    PaceFrame(now, ticksPerSecond, FramePeriod(window.refreshRate()));
  }
  Call(config.onQuit);
  if (!config.placementFile.empty()) {
    WindowPlacement kept = view.windowed;
    kept.fullscreen = window.fullscreen();
    SaveWindowPlacement(config.placementFile, kept);
  }
  Display::Close();
  return 0;
}

void RequestWindowQuit() { QuitRequested() = true; }

void SetWindowTitle(const std::string& title) {
  if (Display* display = Display::Active()) display->window().SetTitle(title);
}

bool CaptureFrame(Bitmap& pixels) {
  Display* display = Display::Active();
  if (display == nullptr) {
    display = Display::Open({.title = "decant", .width = Screen::width(), .height = Screen::height(), .offscreen = true, .vsync = false});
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
