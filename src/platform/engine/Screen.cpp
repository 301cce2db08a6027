/*
 * Forwards screen size reads and writes to the current engine, keeping no size of its own.
 */
#include "platform/engine/Screen.h"

#include "platform/engine/Engine.h"

int Screen::width() { return Engine::Current().screenWidth(); }
int Screen::height() { return Engine::Current().screenHeight(); }
void Screen::SetSize(int width, int height) { Engine::Current().SetScreenSize(width, height); }
