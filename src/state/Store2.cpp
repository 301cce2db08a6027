/*
 * Forwards each call unchanged to the store returned by Services::Store2(); no value is cached
 * here, so what a read gives for a missing key, or for a value of another kind, is decided by that
 * service.
 */
#include "state/Store2.h"

#include "platform/services/Services.h"

bool Store2::HasKey(std::string_view key) { return Services::Store2().HasKey(key); }

void Store2::SetInt(std::string_view key, int32_t val) { Services::Store2().SetInt(key, val); }

int32_t Store2::GetInt(std::string_view key, int32_t defaultValue) {
  return Services::Store2().GetInt(key, defaultValue);
}

void Store2::SetString(std::string_view key, std::string_view val) { Services::Store2().SetString(key, val); }

std::string Store2::GetString(std::string_view key, std::string_view defaultValue) {
  return Services::Store2().GetString(key, defaultValue);
}

void Store2::SetBool(std::string_view key, bool value) { Services::Store2().SetBool(key, value); }

bool Store2::GetBool(std::string_view key, bool defaultValue) {
  return Services::Store2().GetBool(key, defaultValue);
}
