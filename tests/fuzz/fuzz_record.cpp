// The player record: a text the reader takes, written and read again, writes the same.
#include "FuzzTarget.h"
#include "state/PlayerDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const JsonRead<PlayerData> first = PlayerDataFromJson(FuzzText(data, size));
  if (!first.value) return 0;
  const std::string written = PlayerDataToJson(*first.value);
  const JsonRead<PlayerData> again = PlayerDataFromJson(written);
  FuzzCheck(again.value.has_value(), "a written record reads back");
  FuzzCheck(PlayerDataToJson(*again.value) == written, "record text is stable");
  return 0;
}
