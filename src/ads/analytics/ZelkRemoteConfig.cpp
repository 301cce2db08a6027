/*
 * Each lookup ignores its key and hands back the default passed in, so no earlier call to
 * SetDefaultRemoteConfig is needed.
 */
#include "ads/analytics/ZelkRemoteConfig.h"

void ZelkRemoteConfig::SetDefaultRemoteConfig(const std::map<std::string, std::string>&) {}

bool ZelkRemoteConfig::GetBooleanValueRemote(std::string_view, bool defaultValue) { return defaultValue; }

int64_t ZelkRemoteConfig::GetLongValueRemote(std::string_view, int64_t defaultValue) { return defaultValue; }
