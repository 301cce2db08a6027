#pragma once
#include <optional>

#include "platform/engine/Key.h"

// Mouse and touch events of the page's canvas, pushed into the engine's input in screen
// pixels (origin bottom-left). Touches take the page's default gestures (scrolling,
// zooming, the mouse events a browser makes up after a tap) away from the canvas.
void ListenToCanvasPointer();

// The game's key for a key the page's window received, if it is one the game answers
// (Escape, Return, Space, the arrows repeating while held, Ctrl+Z, R, H, T).
struct EmscriptenKeyboardEvent;
std::optional<EKey> GameKeyOf(const EmscriptenKeyboardEvent& event);
