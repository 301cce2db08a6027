// The advert configuration record: a text the reader takes, written and read again,
// gives the same record.
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "ads/AdsConfig.h"
#include "platform/services/JsonText.h"

namespace {

bool Same(const AdsConfig& a, const AdsConfig& b) {
  return a.level == b.level && a.time == b.time && a.blockCount == b.blockCount && a.bannerTime == b.bannerTime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const JsonText read = ReadJsonText(FuzzText(data, size));
  if (!read.ok()) return 0;
  AdsConfig first;
  try {
    read.value.get_to(first);
  } catch (const std::exception&) {
    return 0;
  }
  const std::string written = nlohmann::json(first).dump();
  AdsConfig again;
  nlohmann::json::parse(written).get_to(again);
  FuzzCheck(Same(first, again), "advert configuration is stable");
  return 0;
}
