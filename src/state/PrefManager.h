#pragma once
// Static front of the preference store (table "prefs"). Keys of this store are never
// used with the second store (Store2).

#include <cstdint>
#include <string>
#include <string_view>

class PrefManager {
 public:
  static void SetInt(std::string_view key, int32_t val);
  static int32_t GetInt(std::string_view key, int32_t defVal = 0);
  static void SetString(std::string_view key, std::string_view val);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static bool HasKey(std::string_view key);
  // Deletes every key of the preference store.
  static void Clear();
  // Stored as the int32 1 or 0.
  static void SetBool(std::string_view key, bool val);
  // Whether the stored int32 equals 1 (a key holding 2 answers false).
  static bool GetBool(std::string_view key, bool def = false);
};
