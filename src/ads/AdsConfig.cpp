#include "ads/AdsConfig.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& in, AdsConfig& config) {
  config.level = in.value("level", config.level);
  config.time = in.value("time", config.time);
  config.blockCount = in.value("blockCount", config.blockCount);
  config.bannerTime = in.value("bannerTime", config.bannerTime);
}
