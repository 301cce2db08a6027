/*
 * Appends every column to one growing string in a single pass, so the order of the tubes in the
 * vector is the order in the text.
 */
#include "puzzle/ChallengeBoardText.h"

namespace {

void AppendColumn(std::string& text, const TubeModel& tube) {
  text += "{\"values\":[";
  bool wroteValue = false;
  for (int k = 0; k < tube.NumberTube && k < kTubeSlots; ++k) {
    const int32_t id = tube.LiquidIds[k];
    if (id == kEmptySlot) continue;
    // Tied to wroteValue rather than k, so slots -1, 3, 1 give [3,1] without a leading comma.
    if (wroteValue) text += ',';
    text += std::to_string(id);
    wroteValue = true;
  }
  text += "]}";
}

}  // namespace

std::string WriteChallengeBoardText(int32_t levelNo, const std::vector<TubeModel>& tubes) {
  std::string text = "{\"no\":\"" + std::to_string(levelNo) + "\",\"map\":[";
  for (size_t i = 0; i < tubes.size(); ++i) {
    if (i > 0) text += ',';
    AppendColumn(text, tubes[i]);
  }
  text += "]}";
  return text;
}
