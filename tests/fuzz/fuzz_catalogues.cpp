// The four catalogues and the settings asset: the first byte picks the reader, the rest
// is the text. What a reader takes, written and read again, writes the same.
#include "FuzzTarget.h"
#include "state/GameSettingScriptable.h"
#include "state/PlayerDataJson.h"

namespace {

template <class Read, class Write>
void RoundTrip(std::string_view text, Read read, Write write) {
  const auto first = read(text);
  if (!first.value) return;
  const std::string written = write(*first.value);
  const auto again = read(written);
  FuzzCheck(again.value.has_value(), "a written catalogue reads back");
  FuzzCheck(write(*again.value) == written, "catalogue text is stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text = FuzzText(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: RoundTrip(text, BaseItemsFromJson, BaseItemsToJson); break;
    case 1: RoundTrip(text, ChestItemsFromJson, ChestItemsToJson); break;
    case 2: RoundTrip(text, LevelChallengesFromJson, LevelChallengesToJson); break;
    default: RoundTrip(text, GameSettingsFromJson, GameSettingsToJson); break;
  }
  return 0;
}
