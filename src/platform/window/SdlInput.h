#pragma once
// Turns SDL events into the engine's input: the left mouse button and motion as the
// pointer, touches as fingers. SDL counts y downward from the top; the engine counts it
// upward from the bottom, in the engine's screen size.

union SDL_Event;

// Pushes the event into the engine's input when it is a pointer or touch event; answers
// whether it was one. `windowWidth` and `windowHeight` are the window size in points.
bool PushPointerEvent(const SDL_Event& event, int windowWidth, int windowHeight);
