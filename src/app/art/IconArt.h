#pragma once
// The icons of the screens ("icon/<name>"): white symbols with a soft shadow that sit on
// the coloured buttons (back, restart, settings, undo, hint, add tube, sound, music,
// vibration, close, play, shop, challenge, ...), and the full-colour symbols (padlock,
// check, cross, hand, star, advert badge). 128 x 128 pixels each.

#include "app/art/Painter.h"
#include "platform/render/SpriteLibrary.h"

// A padlock centred at `centre`, `size` pixels wide: other art locks things with it.
// An open one has its shackle lifted out of the body on one side.
void PaintPadlock(Painter& painter, Vector2 centre, float size, bool open = false);

// The shape of a named white icon in a 128 x 128 box; an empty function for an unknown name.
Sdf IconShape(const std::string& name);

// The names of the white icons, without the "icon/" prefix.
const std::vector<std::string>& IconNames();

void RegisterIconArt();
