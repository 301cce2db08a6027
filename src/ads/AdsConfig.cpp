/*
 * Reads and writes the advert rules as JSON through one field table, and decides from them whether
 * an interstitial may show.
 */
#include "ads/AdsConfig.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/services/JsonFields.h"

// The field table: every number is a count of levels or seconds, never negative.
template <class R, class Field>
  requires IsRecord<R, AdsConfig>
void VisitFields(R& config, Field&& field) {
  // Reading and writing share this table, so a member added here gets both its JSON name and its
  // accepted range in one place.
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  field("level", config.level, 0, kMost);
  field("time", config.time, 0, kMost);
  field("blockCount", config.blockCount, 0, kMost);
  field("bannerTime", config.bannerTime, 0, kMost);
}

void from_json(const nlohmann::json& in, AdsConfig& config) {
  if (!in.is_object()) throw std::invalid_argument("AdsConfig is not a JSON object");
  VisitFields(config, JsonFieldReader(in, "AdsConfig"));
}

void to_json(nlohmann::json& out, const AdsConfig& config) {
  out = nlohmann::json(JsonFieldWriter::Object(config));
}

bool InterstitialRulesAllow(const std::optional<AdsConfig>& config, float now, float timeShowInter,
                            int32_t levelUnlock) {
  if (!config) return false;
  // A gap of exactly `time` passes: with time 30 and the last show at 100, 129 is refused and 130
  // goes on to the level rule, where level 5 needs at least 6 levels won.
  if (now - timeShowInter < static_cast<float>(config->time)) return false;
  return levelUnlock > config->level;
}
