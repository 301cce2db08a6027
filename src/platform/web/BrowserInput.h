#pragma once
// Mouse and touch events of the page's canvas, pushed into the engine's input in screen
// pixels (origin bottom-left). Touches take the page's default gestures (scrolling,
// zooming, the mouse events a browser makes up after a tap) away from the canvas.
void ListenToCanvasPointer();
