#pragma once
// The entry points of drawing for the program's main and its headless driver.
//
//   Play in a window (the engine and its scenes exist already):
//     WindowConfig config;                        // 540 x 960, resizable, vsync
//     config.onPause = [] { ... };                // minimised: the game goes to the background
//     config.onResume = [] { ... };
//     config.onQuit = [] { ... };                 // the window was closed
//     return RunWindow(config, [](double realDelta_s) { /* per-frame services */ });
//
//   Headless, for the driver's `screenshot FILE`:
//     Screenshot("shot.png");                     // no display needed (offscreen GL)
//
// Both draw the engine's current frame: the cameras' worlds, then the UI canvases.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Key.h"
#include "platform/render/Bitmap.h"

struct WindowConfig {
  std::string title = "decant";
  int width = 540;   // window size in screen points; the window is resizable
  int height = 960;
  bool vsync = true;
  // Where the window's size, position and fullscreen state are kept between runs
  // (WindowPlacement.h); empty: the window opens at the size above, centred, every time.
  std::filesystem::path placementFile;
  Bitmap icon;  // the window's picture on the desktop; empty: the desktop's default
  // The window was minimised (the app went to the background): until it is restored the
  // engine stands still, as a phone's game does in the background.
  std::function<void()> onPause;
  std::function<void()> onResume;  // it came back from being minimised
  std::function<void()> onQuit;    // the player closed the window; called once, before RunWindow returns
  std::function<void(EKey)> onKey;    // a key the game answers went down (Key.h)
  std::function<void()> onFocusLost;  // the window lost the keyboard focus
  // The size (screen points) the window is about to open at, before it opens: the game
  // may start building its first frame for that screen while the window opens.
  std::function<void(int width, int height)> onPlaced;
  // The window and its GL context are open and nothing is drawn yet: the game may finish
  // its start here.
  std::function<void()> onOpened;
  std::function<void()> onFirstFrame;  // the first frame is on screen; called once
};

// Called once per displayed frame, before the engine steps, with the real time since
// the previous frame (for services outside the engine, such as network results).
using FrameCallback = std::function<void(double realDelta_s)>;

// Opens the window, then until it is closed: pumps pointer and touch input into the
// engine, steps the engine on the real clock (fixed 1/60 s steps), draws, and waits for
// vsync. Keeps the engine's screen size equal to the window size. Answers 0 when the
// player closed the window, 1 when no window could be opened.
int RunWindow(const WindowConfig& config, FrameCallback frame);

// Asks a running window to close at the end of this frame (onQuit is called).
void RequestWindowQuit();
// The running window's title from now on.
void SetWindowTitle(const std::string& title);

// Writes the current frame as a PNG at the engine's screen size. Draws into the open
// window's context, or else into an offscreen one that it opens on first use. False when
// no GL context can be had or the file cannot be written.
bool Screenshot(const std::string& pngPath);

// Draws the current frame like Screenshot and hands its pixels over instead of writing a
// file (bottom row first, opaque). False when no GL context can be had.
bool CaptureFrame(Bitmap& pixels);

// Draw calls and quads of the last frame drawn (0 before the first), and how many pixels
// the last frame asked for drew again (0 when nothing had changed).
struct RenderCounters {
  int drawCalls = 0;
  int quads = 0;
  int redrawnPixels = 0;
};
RenderCounters LastFrameCounters();
