// The store's in-memory copy and the typed reads and writes over it: the same for the
// SQLite store and the browser's, which differ only in where the table lives.
#include "platform/services/KeyValueStore.h"

bool KeyValueStore::SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0); }

void KeyValueStore::Remember(std::string_view key, Stored::EKind kind, int32_t number, std::string_view text) {
  auto found = _copy.find(key);
  if (found == _copy.end()) found = _copy.emplace(std::string(key), Stored{}).first;
  found->second.kind = kind;
  found->second.number = number;
  found->second.text.assign(text);
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) {
  const Stored& stored = Lookup(key);
  return stored.kind == Stored::EKind::Int ? stored.number : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  const Stored& stored = Lookup(key);
  return stored.kind == Stored::EKind::Text ? stored.text : std::string(defaultValue);
}

bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) {
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool KeyValueStore::HasKey(std::string_view key) { return Lookup(key).kind != Stored::EKind::Missing; }
