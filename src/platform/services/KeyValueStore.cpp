/*
 * Keeps string keys and their values in one SQLite table and answers reads from a copy in memory.
 * A lookup tries the copy first, queries the table only for a key the copy lacks, and keeps the
 * answer. Writes take one of two routes: run here with a prepared statement and copied once SQLite
 * has accepted them, or, when the database writes in the background, copied first and then queued.
 * The table has to exist before the statements are prepared, because preparing checks the names in
 * the SQL.
 */
#include "platform/services/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/services/Log.h"

namespace {

bool IsPlainIdentifier(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    Log::Error("store database: cannot prepare \"%s\": %s", sql.c_str(), sqlite3_errmsg(db));
    return nullptr;
  }
  return statement;
}

// Binds text without copying: the view outlives the step that reads it. An empty view may
// have no data pointer, which SQLite would take for NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

KeyValueStore::KeyValueStore(Database& database, std::string_view table)
    : _database(database), _table(table) {
  // The name is pasted into the SQL, since SQLite takes parameters for values but not for table
  // names, so it is checked before the first statement is built.
  if (!IsPlainIdentifier(_table)) throw std::invalid_argument("store table name must be a plain identifier");
  // The value column has no declared type, so SQLite keeps what is bound without converting it:
  // the text "5" stays text, and GetInt gives its default for it.
  const std::string create =
      "CREATE TABLE IF NOT EXISTS " + _table + " (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
  // After a failure the three statements stay null, which ReadFromTable and Commit both test for.
  if (!_database.Exec(create.c_str())) return;
  sqlite3* db = _database.Handle();
  _put = Prepare(db, "INSERT OR REPLACE INTO " + _table + " (key, value) VALUES (?1, ?2)");
  _get = Prepare(db, "SELECT value FROM " + _table + " WHERE key = ?1");
  _clear = Prepare(db, "DELETE FROM " + _table);
}

KeyValueStore::~KeyValueStore() {
  sqlite3_finalize(_put);
  sqlite3_finalize(_get);
  sqlite3_finalize(_clear);
}

bool KeyValueStore::Commit(sqlite3_stmt* statement, std::string_view key) {
  if (statement == nullptr) {
    _database.CountFailedWrite();
    return false;
  }
  int rc = SQLITE_OK;
  for (int attempt = 1; attempt <= Database::kWriteAttempts; ++attempt) {
    rc = sqlite3_step(statement);
    // The reset ends this run but keeps the bindings, so the next attempt can step the same
    // statement again.
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) break;
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff = 5, which is
    // SQLITE_BUSY. Errors other than a lock end the loop at once.
    const int primary = rc & 0xff;
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) break;
    Log::Warn("store %s: key \"%.*s\" waits for another program's lock (attempt %d of %d)", _table.c_str(),
              static_cast<int>(key.size()), key.data(), attempt, Database::kWriteAttempts);
  }
  // The bindings point into the caller's key and value, which may be gone after this call, so they
  // are dropped on success and failure alike.
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  _database.CountFailedWrite();
  Log::Error("store %s: cannot write key \"%.*s\": %s; the value is not kept", _table.c_str(),
             static_cast<int>(key.size()), key.data(), sqlite3_errmsg(_database.Handle()));
  return false;
}

bool KeyValueStore::QueueWrite(StoreChange::EKind kind, std::string_view key, int32_t number, std::string_view text) {
  if (kind == StoreChange::EKind::Clear) {
    _copy.clear();
    // Old rows can remain in the table until the queued delete runs; the flag keeps Lookup from
    // reading them back into the copy.
    _copyIsWhole = true;
  } else {
    Remember(key, kind == StoreChange::EKind::Int ? Stored::EKind::Int : Stored::EKind::Text, number, text);
  }
  return _database.Queue({kind, _table, std::string(key), number, std::string(text)});
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
  if (_database.WritesInBackground()) return QueueWrite(StoreChange::EKind::Int, key, value, {});
  BindText(_put, 1, key);
  sqlite3_bind_int(_put, 2, value);
  // A failed write leaves the copy untouched, so it does not run ahead of the table.
  if (!Commit(_put, key)) return false;
  Remember(key, Stored::EKind::Int, value, {});
  return true;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (_database.WritesInBackground()) return QueueWrite(StoreChange::EKind::Text, key, 0, value);
  BindText(_put, 1, key);
  BindText(_put, 2, value);
  if (!Commit(_put, key)) return false;
  Remember(key, Stored::EKind::Text, 0, value);
  return true;
}

// nullopt means the read itself failed; a key without a row gives a Stored of kind Missing.
std::optional<KeyValueStore::Stored> KeyValueStore::ReadFromTable(std::string_view key) {
  if (_get == nullptr) return std::nullopt;
  BindText(_get, 1, key);
  const int rc = sqlite3_step(_get);
  Stored stored;
  if (rc == SQLITE_ROW) {
    stored.kind = Stored::EKind::Other;
    // The type is asked for first, because SQLite leaves it undefined once a column call has
    // converted the value.
    const int type = sqlite3_column_type(_get, 0);
    const sqlite3_int64 number = sqlite3_column_int64(_get, 0);
    // An integer outside int32, such as 3000000000, stays Other: HasKey finds it, while GetInt
    // gives the default.
    if (type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
      stored.kind = Stored::EKind::Int;
      stored.number = static_cast<int32_t>(number);
    } else if (type == SQLITE_TEXT) {
      stored.kind = Stored::EKind::Text;
      // SQLite owns this text only until the reset below, so it is copied out before that.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_get, 0));
      stored.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(_get, 0)));
    }
  }
  sqlite3_reset(_get);
  sqlite3_clear_bindings(_get);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) return stored;
  Log::Error("store %s: cannot read key \"%.*s\": %s", _table.c_str(), static_cast<int>(key.size()), key.data(),
             sqlite3_errmsg(_database.Handle()));
  return std::nullopt;
}

// Absent keys are kept too, as Missing, so asking again costs no query. The reference survives
// later insertions but not a clearing of the copy.
const KeyValueStore::Stored& KeyValueStore::Lookup(std::string_view key) {
  static const Stored kMissing;
  if (const auto found = _copy.find(key); found != _copy.end()) return found->second;
  if (_copyIsWhole) return kMissing;
  std::optional<Stored> stored = ReadFromTable(key);
  if (!stored) return kMissing;
  return _copy.emplace(std::string(key), std::move(*stored)).first->second;
}

bool KeyValueStore::DeleteAll() {
  if (_database.WritesInBackground()) return QueueWrite(StoreChange::EKind::Clear, {}, 0, {});
  if (!Commit(_clear, {})) return false;
  _copy.clear();
  return true;
}
