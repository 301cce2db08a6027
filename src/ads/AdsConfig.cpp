#include "ads/AdsConfig.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& in, AdsConfig& config) {
  config.level = in.value("level", config.level);
  config.time = in.value("time", config.time);
  config.blockCount = in.value("blockCount", config.blockCount);
  config.bannerTime = in.value("bannerTime", config.bannerTime);
}

bool InterstitialRulesAllow(const std::optional<AdsConfig>& config, float now, float timeShowInter,
                            int32_t levelUnlock) {
  if (!config) return false;
  if (now - timeShowInter < static_cast<float>(config->time)) return false;
  return levelUnlock > config->level;
}
