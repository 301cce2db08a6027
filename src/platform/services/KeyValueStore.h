#pragma once
// One persistent key-value store: a table of the game's database holding int32, string
// and bool values by key. Statements stay prepared for the life of the store, keys and
// values are always bound as parameters, and every write commits on its own (on the
// database's writer thread for a file store, see Database.h).
//
// Reads are served from a copy of what was last read or written for each key: the store
// is its table's only writer, so the copy stays true, also while the writer thread still
// has writes to make, and a counter read in a steady frame costs a hash lookup instead of
// a query (this system's SQLite allocates on every statement step). Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/Database.h"

struct sqlite3_stmt;

class KeyValueStore {
 public:
  // `table` is one of the game's own table names (letters, digits, '_'); it is created
  // when missing. The database must outlive the store.
  KeyValueStore(Database& database, std::string_view table);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Writes answer false when the value could not be stored: logged, and counted by the
  // database (Database::FailedWrites) so the run can say so at its end. A write the
  // writer thread makes answers true once journaled; if the database then refuses it, it
  // is logged and counted the same way, and the copy keeps the value the game set.
  bool SetInt(std::string_view key, int32_t value);
  bool SetString(std::string_view key, std::string_view value);
  // Kept as the int32 1 or 0.
  bool SetBool(std::string_view key, bool value);

  // Reads give `defaultValue` when the key is missing or holds a value of another kind.
  int32_t GetInt(std::string_view key, int32_t defaultValue);
  std::string GetString(std::string_view key, std::string_view defaultValue);
  // True when the key holds the int32 1; false for any other int32 (e.g. 2).
  bool GetBool(std::string_view key, bool defaultValue);

  bool HasKey(std::string_view key);
  // Removes every key of this store (the other table is untouched).
  bool DeleteAll();

  const std::string& Table() const { return _table; }

 private:
  // What the table holds for one key.
  struct Stored {
    enum class EKind { Missing, Int, Text, Other };
    EKind kind = EKind::Missing;
    int32_t number = 0;
    std::string text;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  // Runs a prepared write whose parameters are bound; `key` names it in the error log.
  bool Commit(sqlite3_stmt* statement, std::string_view key);
  // The key's value, from the copy or else from the table; a failed read is not kept.
  const Stored& Lookup(std::string_view key);
  std::optional<Stored> ReadFromTable(std::string_view key);
  // Keeps what a successful write stored, reusing the key's entry.
  void Remember(std::string_view key, Stored::EKind kind, int32_t number, std::string_view text);
#if !defined(__EMSCRIPTEN__)
  // Hands a change to the writer thread, after keeping it in the copy.
  bool QueueWrite(StoreChange::EKind kind, std::string_view key, int32_t number, std::string_view text);
#endif

  Database& _database;
  std::string _table;
  std::unordered_map<std::string, Stored, KeyHash, std::equal_to<>> _copy;
  // Every key the table holds is in the copy (after DeleteAll): a key missing from the
  // copy is missing, whatever the writer thread has still to delete.
  bool _copyIsWhole = false;
  sqlite3_stmt* _put = nullptr;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _clear = nullptr;
};
