/*
 * Draws a level as lines of text, from the top slot down to the bases and tube numbers, with each
 * part padded so that the columns line up.
 */
#include "tools/levels/Picture.h"

#include <cstdio>

#include "solver/PourRules.h"

namespace {

// Two characters, right-aligned: the colour id of a layer, or blanks for an empty slot.
std::string Cell(const LevelColumn& column, size_t slot) {
  if (slot >= column.values.size()) {
    return "  ";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%2d", column.values[slot]);
  return text;
}

// Three characters for the number and two blanks match the five of "| 3| "; 12 becomes " 12  ".
std::string Label(size_t index) {
  std::string text = std::to_string(index);
  return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text + "  ";
}

}  // namespace

std::string DrawLevel(const Level& level) {
  std::string picture;
  // Tested before it is lowered, since an unsigned slot can't go below 0 to end the loop.
  for (size_t slot = PourRules::kTubeSlots; slot-- > 0;) {
    for (const LevelColumn& column : level.map) {
      picture += "|" + Cell(column, slot) + "| ";
    }
    picture += "\n";
  }
  for (size_t i = 0; i < level.map.size(); ++i) {
    picture += " ==  ";
  }
  picture += "\n";
  for (size_t i = 0; i < level.map.size(); ++i) {
    picture += Label(i);
  }
  return picture + "\n";
}
