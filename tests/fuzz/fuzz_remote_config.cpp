// The remote configuration table: what the reader takes, written back as an object of
// its text values, reads as the same table; every value goes through the lookup the game
// makes for "AdsConfig" without harm.
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "ads/AdsConfig.h"
#include "platform/services/JsonText.h"
#include "platform/services/RemoteConfigSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto table = ParseRemoteTable(FuzzText(data, size), error);
  FuzzCheck(table.has_value() == error.empty(), "a table or a reason, never both");
  if (!table) return 0;
  const std::string written = nlohmann::json(*table).dump();
  const auto again = ParseRemoteTable(written, error);
  FuzzCheck(again.has_value() && *again == *table, "a written table reads back the same");
  for (const auto& [key, value] : *table) {
    const JsonText read = ReadJsonText(value);
    if (!read.ok()) continue;
    try {
      AdsConfig config;
      read.value.get_to(config);
    } catch (const std::exception&) {
      // refused, as GetRemoteConfig answers its default
    }
  }
  return 0;
}
