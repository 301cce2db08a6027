#pragma once
// The advert configuration, read from the remote configuration under "AdsConfig" each
// time a rule needs it, so a newly activated value counts at its next use.
#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

struct AdsConfig {
  int32_t level = 0;        // interstitials only once more levels than this are won
  int32_t time = 0;         // minimum game seconds from the last interstitial or rewarded show
  int32_t blockCount = 0;   // carried, read by nothing
  int32_t bannerTime = 13;  // minimum game seconds between two banner requests
};

// Members present in the JSON object overwrite the defaults; others keep them. A member
// out of range (negative, or beyond an int32) keeps the default and logs a line; text
// that is not an object, or a member of the wrong kind, throws.
void from_json(const nlohmann::json& in, AdsConfig& config);
void to_json(nlohmann::json& out, const AdsConfig& config);

// The interstitial rules: an advert configuration exists, at least `time` game seconds
// have passed since the last interstitial or rewarded show, and more than `level`
// normal levels are won.
bool InterstitialRulesAllow(const std::optional<AdsConfig>& config, float now, float timeShowInter,
                            int32_t levelUnlock);
