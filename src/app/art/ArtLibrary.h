#pragma once
// Every picture of the game, made by the program: registers the makers of all named
// sprites with the sprite library (nothing is painted until a sprite is first drawn).
// Call once at start, before the first frame is drawn. docs/art.md lists the names.

void RegisterGameArt();
