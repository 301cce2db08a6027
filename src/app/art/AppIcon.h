#pragma once
// The game's icon: three tilted glass tubes of liquid on a rounded tile, as the window,
// the desktop menu and the package show it. Drawn at any size, so each size is sharp.
#include "platform/render/Bitmap.h"

Bitmap PaintAppIcon(int size);
