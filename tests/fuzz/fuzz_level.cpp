// Level texts and saved boards: a text the reader takes, written as a saved board (the
// hand-written form) and read again, gives the same level; and a saved board's text is
// fixed once written. The quick reader of plain texts gives what the tree reader gives.
#include <vector>

#include "FuzzTarget.h"
#include "puzzle/ChallengeBoardText.h"
#include "state/Level.h"

namespace {

constexpr int kColours = 12;

std::vector<TubeModel> AsTubes(const Level& level) {
  std::vector<TubeModel> tubes(level.map.size());
  for (size_t i = 0; i < level.map.size(); ++i) {
    tubes[i].NumberTube = static_cast<int32_t>(level.map[i].values.size());
    for (size_t k = 0; k < level.map[i].values.size(); ++k) tubes[i].LiquidIds[k] = level.map[i].values[k];
  }
  return tubes;
}

bool SameColumns(const Level& a, const Level& b) {
  if (a.map.size() != b.map.size()) return false;
  for (size_t i = 0; i < a.map.size(); ++i)
    if (a.map[i].values != b.map[i].values) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const LevelParseResult first = ParseLevel(FuzzText(data, size), kColours);
  FuzzCheck(first.level.has_value() != !first.error.empty(), "a level or a reason, never both");
  const LevelParseResult tree = ParseLevelTree(FuzzText(data, size), kColours);
  FuzzCheck(first.level == tree.level && first.error == tree.error, "the quick way reads as the tree reader");
  if (!first.level) return 0;
  const std::string saved = WriteChallengeBoardText(first.level->no < 0 ? 0 : first.level->no, AsTubes(*first.level));
  const LevelParseResult again = ParseLevel(saved, kColours);
  FuzzCheck(again.level.has_value(), "a saved board of a level read back");
  FuzzCheck(SameColumns(*first.level, *again.level), "the saved board keeps every column");
  FuzzCheck(WriteChallengeBoardText(again.level->no, AsTubes(*again.level)) == saved, "saved board text is stable");
  return 0;
}
