#pragma once
// The difficulty curve of a level sequence, as a picture and as a table (`decant-levels
// chart`). The picture plots four figures of every level as light dots, each with a strong
// line for its running mean over 25 levels: the pours of its shortest solution (blue), its
// tubes (green), its colours (orange) and its empty tubes (red). Grid lines run every 100
// levels and every 5 units.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/Verifier.h"

// Writes the picture as a PNG; false when the file cannot be written.
bool WriteCurvePng(const std::vector<LevelFigures>& levels, const std::filesystem::path& file);

// A Markdown table of the figures over groups of `groupSize` levels.
std::string CurveTable(const std::vector<LevelFigures>& levels, int groupSize);
