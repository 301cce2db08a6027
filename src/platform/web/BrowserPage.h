#pragma once
// The browser backend's page: the game drawn with WebGL 1 on the page's canvas
// ("#canvas"), pointer and touch input from the canvas, frames driven by the browser's
// animation frames, and the page's visibility reported as the application going to the
// background and back.
//
//   WindowConfig config;                 // size and vsync are the page's own here
//   config.onPause = [] { ... };         // the tab was hidden
//   config.onResume = [] { ... };        // it is shown again
//   RunInPage(config, [](double realDelta_s) { /* per-frame services */ });
//   // returns at once; the browser calls the frames from now on
//
// The canvas keeps the size the page's style gives it: the engine's screen is the
// canvas's size in CSS pixels, drawn at the device's pixel ratio.

#include <functional>
#include <string>

#include "platform/render/RenderEntry.h"

// Answers false (and tells the page, which shows its message) when the canvas has no
// WebGL; then nothing runs.
bool RunInPage(const WindowConfig& config, FrameCallback frame);

// Shows a line of text over the page's foot (why progress is not kept, say).
void ShowPageNotice(const std::string& text);

// Lets the page read a description of the game: window.Module.decantProbe() answers the
// text `describe` makes (JSON, for tests that drive the page).
void SetPageProbe(std::function<std::string()> describe);
