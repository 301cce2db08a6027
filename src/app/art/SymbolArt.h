#pragma once
// The colour symbols: one small mark per colour id ("Symbol/<id>", id 0..kSymbolCount-1),
// white with a dark edge, drawn on each layer of liquid when the player turns them on,
// so that colours that look alike to some players still differ at a glance.

inline constexpr int kSymbolCount = 16;

void RegisterSymbolArt();
