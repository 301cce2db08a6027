#pragma once
// The colour symbols: one small mark per colour id ("Symbol/<id>", id 0..kSymbolCount-1),
// white with a dark edge, drawn on each layer of liquid when the player turns them on,
// so that colours that look alike to some players still differ at a glance.

#include "platform/engine/Vector.h"

class Painter;

inline constexpr int kSymbolCount = 16;

void RegisterSymbolArt();

// Paints the mark of colour `id`, `size` pixels across, centred on `centre` (pictures that
// show liquids of their own, such as the title's tubes).
void PaintSymbol(Painter& painter, int id, Vector2 centre, float size);
