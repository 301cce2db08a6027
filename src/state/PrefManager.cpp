/*
 * Passes each call on to Services::Prefs() and keeps no state of its own; the bool pair goes
 * through the int pair.
 */
#include "state/PrefManager.h"

#include "platform/services/Services.h"

void PrefManager::SetInt(std::string_view key, int32_t val) { Services::Prefs().SetInt(key, val); }

int32_t PrefManager::GetInt(std::string_view key, int32_t defVal) { return Services::Prefs().GetInt(key, defVal); }

void PrefManager::SetString(std::string_view key, std::string_view val) { Services::Prefs().SetString(key, val); }

std::string PrefManager::GetString(std::string_view key, std::string_view def) {
  return Services::Prefs().GetString(key, def);
}

bool PrefManager::HasKey(std::string_view key) { return Services::Prefs().HasKey(key); }

void PrefManager::Clear() { Services::Prefs().DeleteAll(); }

void PrefManager::SetBool(std::string_view key, bool val) { SetInt(key, val ? 1 : 0); }

// `def` is turned into 1 or 0 so that a missing key answers `def` through the same comparison as a
// stored value.
bool PrefManager::GetBool(std::string_view key, bool def) { return GetInt(key, def ? 1 : 0) == 1; }
