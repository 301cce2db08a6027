#pragma once
// Turns SDL events into the engine's input: the left mouse button and motion as the
// pointer, touches as fingers. SDL counts y downward from the top; the engine counts it
// upward from the bottom, in the engine's screen size.

#include <optional>

#include "platform/engine/Key.h"

union SDL_Event;
struct SDL_KeyboardEvent;

// Pushes the event into the engine's input when it is a pointer or touch event; answers
// whether it was one. `windowWidth` and `windowHeight` are the window size in points.
bool PushPointerEvent(const SDL_Event& event, int windowWidth, int windowHeight);

// The game's key for a key press: Escape (and a phone's back key), Return, Space, the
// arrows, Ctrl+Z, and R, H, T without Ctrl or Alt. Held keys repeat only for the arrows
// and Ctrl+Z. Nothing for other keys, nor for F11 and Alt+Enter, which the window keeps.
std::optional<EKey> GameKeyOf(const SDL_KeyboardEvent& key);
// F11, or Alt with Return: the window switches between fullscreen and a window.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key);
