#pragma once
// The framework's second remote-configuration front. This game's framework build keeps
// no values of its own: defaults are accepted and dropped, and every lookup answers the
// caller's default, so "check_network_connection" is always true.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class ZelkRemoteConfig {
 public:
  static void SetDefaultRemoteConfig(const std::map<std::string, std::string>& defaults);
  static bool GetBooleanValueRemote(std::string_view key, bool defaultValue);
  static int64_t GetLongValueRemote(std::string_view key, int64_t defaultValue);
};
