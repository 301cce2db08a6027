#pragma once
// The pictures of the tube skins: the glass drawn over the liquid, the cavity shape the
// liquid material fills, and the skin's pictures in the collection (owned and locked).

#include "platform/render/SpriteLibrary.h"

// "Tube-<n>": the glass, 0.36 x 1.06 world units, centred on the tube.
SpriteArt MakeGlass(int skin);
// "Tube-<n>/liquid": the cavity, 0.30 x 1.00 world units, same centre. White where the
// cavity is, shaded across like a round glass; the liquid and mask materials tint it.
SpriteArt MakeLiquidShape(int skin);
// "TubeSprites/<n>": the skin as the collection shows it, holding three colours.
SpriteArt MakeTubeItem(int skin);
// "LockTube/<n>": the same skin, greyed and locked.
SpriteArt MakeTubeLocked(int skin);

// Registers all of the above for every skin.
void RegisterTubeArt();
