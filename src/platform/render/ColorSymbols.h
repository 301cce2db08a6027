#pragma once
// Marks on the layers of liquid that tell colours apart without hue, for players who see
// some colours alike. The game hands over its palette once; while the marks are shown, a
// layer of an upright tube whose colour is palette entry k carries sprite "Symbol/<k>".

#include <string>
#include <vector>

#include "platform/engine/Color.h"

void SetColorSymbolPalette(const std::vector<Color>& palette);
// The palette handed over (empty before), for pictures that show the game's liquids.
const std::vector<Color>& ColorSymbolPalette();
void ShowColorSymbols(bool shown);
bool ColorSymbolsShown();

// The symbol sprite of a layer colour, or nullptr when the marks are off or the colour is
// not in the palette. Colours match as the renderer draws them (8 bits a channel).
const std::string* ColorSymbolFor(Color layer);
