#pragma once
// The background themes, ids 111.. : "Backgrounds/<id>" (540 x 960 pixels, 100 pixels
// per unit, so 5.4 x 9.6 world units; stretch it over the view) and "LockBackground/<id>"
// (a small darkened, locked picture of it for the collection, 180 x 320), and
// "WideBackgrounds/<id>" (1708 x 960: the same scene painted for a landscape window).
// Morning Sky, Sunset, Deep Sea, Forest, Candy, Night, Desert, Aurora: calm, mid-dark
// colours with soft shapes, so that the liquids stay the brightest thing on the screen.

#include <string>
#include <vector>

#include "platform/render/SpriteLibrary.h"

// The theme ids that have art, ascending.
const std::vector<int>& ThemeIds();

SpriteArt MakeBackground(int themeId);
SpriteArt MakeLockedBackground(int themeId);
SpriteArt MakeWideBackground(int themeId);
std::string WideBackgroundName(int themeId);

void RegisterThemeArt();
