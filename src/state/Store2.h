#pragma once
// Static operations of the second store (table "store2"): the counters, the sound
// switches and the downloaded advert configuration. Keys of this store are never used
// with the preference store (PrefManager).

#include <cstdint>
#include <string>
#include <string_view>

class Store2 {
 public:
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int32_t val);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetString(std::string_view key, std::string_view val);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetBool(std::string_view key, bool value);
  // True when the key holds true; a missing key gives `defaultValue`.
  static bool GetBool(std::string_view key, bool defaultValue = false);
};
