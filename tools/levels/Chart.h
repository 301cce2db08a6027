#pragma once
// The difficulty curve of a level sequence, as a picture and as a table (`decant-levels
// chart`). The picture plots four figures of every level as light dots, each with a strong
// line for its running mean over 25 levels: the pours of its shortest solution (blue), its
// tubes (green), its colours (orange) and its empty tubes (red), with a title, both axes
// labelled and ticked (levels every 100, counts every 5), a legend, and a mark where the
// plan starts aiming at a number of pours.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/Verifier.h"

// Writes the picture as a PNG; false without levels, without the DejaVu Sans font, or when
// the file cannot be written.
bool WriteCurvePng(const std::vector<LevelFigures>& levels, const std::filesystem::path& file);

// A Markdown table of the figures over groups of `groupSize` levels; a breather is a level
// with fewer than 80 % of its group's mean pours; the last columns count the levels of the
// group opening each way (Opening.h).
std::string CurveTable(const std::vector<LevelFigures>& levels, int groupSize);
