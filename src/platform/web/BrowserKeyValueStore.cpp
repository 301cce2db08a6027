// The browser's KeyValueStore: its table is an object of the database's JSON stores,
// read whole into the copy when the store opens; every write changes the object and
// saves the file (or leaves that to the open transaction).
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"

namespace {

bool IsPlainIdentifier(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

KeyValueStore::KeyValueStore(Database& database, std::string_view table) : _database(database), _table(table) {
  if (!IsPlainIdentifier(_table)) throw std::invalid_argument("store table name must be a plain identifier");
  nlohmann::json& keys = _database.Tables()[_table];
  if (!keys.is_object()) keys = nlohmann::json::object();
  for (const auto& [key, value] : keys.items()) {
    const bool isInt = value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                       value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (isInt) {
      Remember(key, Stored::EKind::Int, value.get<int32_t>(), {});
    } else if (value.is_string()) {
      Remember(key, Stored::EKind::Text, 0, value.get_ref<const std::string&>());
    } else {
      Remember(key, Stored::EKind::Other, 0, {});
    }
  }
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::Commit(sqlite3_stmt*, std::string_view key) {
  if (_database.Save()) return true;
  Log::Error("store %s: cannot write key \"%.*s\"; the value is not kept", _table.c_str(),
             static_cast<int>(key.size()), key.data());
  return false;
}

namespace {

// Puts `value` under `key` in the table's object; a write the file refused is taken back,
// so that no later save keeps it.
template <typename Save>
bool WriteKey(nlohmann::json& keys, std::string_view key, nlohmann::json value, Save save) {
  const std::string name(key);
  const auto found = keys.find(name);
  nlohmann::json before = found != keys.end() ? *found : nlohmann::json();
  const bool existed = found != keys.end();
  keys[name] = std::move(value);
  if (save()) return true;
  if (existed) {
    keys[name] = std::move(before);
  } else {
    keys.erase(name);
  }
  return false;
}

}  // namespace

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
  if (!WriteKey(_database.Tables()[_table], key, value, [&] { return Commit(nullptr, key); })) return false;
  Remember(key, Stored::EKind::Int, value, {});
  return true;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (!WriteKey(_database.Tables()[_table], key, std::string(value), [&] { return Commit(nullptr, key); }))
    return false;
  Remember(key, Stored::EKind::Text, 0, value);
  return true;
}

// The copy holds the whole table: a key it lacks is missing.
const KeyValueStore::Stored& KeyValueStore::Lookup(std::string_view key) {
  if (const auto found = _copy.find(key); found != _copy.end()) return found->second;
  static const Stored kMissing;
  return kMissing;
}

bool KeyValueStore::DeleteAll() {
  nlohmann::json& keys = _database.Tables()[_table];
  nlohmann::json before = std::exchange(keys, nlohmann::json::object());
  if (!Commit(nullptr, {})) {
    keys = std::move(before);
    return false;
  }
  _copy.clear();
  return true;
}
