#include "platform/services/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/services/Log.h"

namespace fs = std::filesystem;

namespace {

// What an attempt to open the file found.
enum class EVerdict {
  Fine,      // open and checked
  Busy,      // another program holds a lock longer than the busy timeout
  ReadOnly,  // the file (or its folder) cannot be written
  Corrupt,   // SQLite reports it corrupt or not a database, or its integrity check fails
  Foreign,   // a sound database, or no file at all, but not a store of ours
  Unusable,  // anything else (no permission, I/O error): nothing to recover
};

// The connection of a successful open, or what was found and why the file cannot be used.
struct OpenAttempt {
  sqlite3* db = nullptr;
  EVerdict verdict = EVerdict::Fine;
  std::string failure;
};

EVerdict VerdictOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return EVerdict::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return EVerdict::Busy;
    case SQLITE_READONLY: return EVerdict::ReadOnly;
    default: return EVerdict::Unusable;
  }
}

OpenAttempt Failed(sqlite3* db, int rc) { return {nullptr, VerdictOf(rc), sqlite3_errmsg(db)}; }

// Runs a statement that answers one text (a pragma); `value` is "" when it gives no row.
int QueryText(sqlite3* db, const char* sql, std::string& value) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  value.clear();
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    if (text != nullptr) value = reinterpret_cast<const char*>(text);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

// A table of ours has exactly the two columns the key-value stores make.
bool IsKeyValueTable(sqlite3* db, const std::string& table) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?1)", -1, &statement, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  std::string columns;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    columns += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    columns += sqlite3_column_int(statement, 1) == 1 ? "* " : " ";
  }
  sqlite3_finalize(statement);
  return columns == "key* value ";
}

// Empty when every object of the schema is a key-value table of ours; else what is not.
std::string ForeignSchema(sqlite3* db, int& rc) {
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                          -1, &statement, nullptr);
  if (rc != SQLITE_OK) return sqlite3_errmsg(db);
  std::string foreign;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW && foreign.empty()) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    if (type != "table" || !IsKeyValueTable(db, name)) foreign = type + " \"" + name + "\" is not a store of ours";
  }
  sqlite3_finalize(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) rc = SQLITE_OK;
  return rc == SQLITE_OK ? foreign : sqlite3_errmsg(db);
}

// Checks that the connection reads a sound store of ours and, when `writable`, puts it in
// WAL mode. A WAL switch refused because another program holds the file keeps its mode.
OpenAttempt Configure(sqlite3* db, bool writable, const fs::path& file) {
  sqlite3_busy_timeout(db, Database::kBusyTimeout_ms);
  if (writable && sqlite3_db_readonly(db, "main") == 1) return {nullptr, EVerdict::ReadOnly, "the file cannot be written"};
  std::string text;
  int rc = SQLITE_OK;
  if (writable) {
    rc = QueryText(db, "PRAGMA journal_mode=WAL", text);
    if (VerdictOf(rc) == EVerdict::Busy) {
      Log::Warn("store file %s is busy (%s); it keeps its own journal mode for this run", file.c_str(),
                sqlite3_errmsg(db));
    } else if (rc != SQLITE_OK) {
      return Failed(db, rc);
    } else if (text != "wal") {
      Log::Warn("store file %s refused the WAL journal (%s); it keeps that mode", file.c_str(), text.c_str());
    }
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
      return Failed(db, rc);
  }
  if ((rc = QueryText(db, "PRAGMA quick_check", text)) != SQLITE_OK) return Failed(db, rc);
  if (text != "ok") return {nullptr, EVerdict::Corrupt, "integrity check failed: " + text};
  const std::string foreign = ForeignSchema(db, rc);
  if (rc != SQLITE_OK) return Failed(db, rc);
  if (!foreign.empty()) return {nullptr, EVerdict::Foreign, foreign};
  return {db, EVerdict::Fine, {}};
}

// Closing a connection may delete the WAL file; while the file is on probation the WAL is
// kept, so a file that fails the checks goes aside with the writes its WAL still holds.
void KeepWalOnClose(sqlite3* db, bool keep) {
  int flag = keep ? 1 : 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// How a file is opened: for writing; for reading; or for reading a file whose folder we
// cannot write either, so SQLite cannot make the shared-memory file a WAL reader needs and
// must take the file as unchanging (writes still in its WAL are not seen).
enum class EOpenMode { Write, Read, ReadUnchanging };

// "file:" address of a path with the characters that URIs give a meaning escaped.
std::string UnchangingUri(const fs::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

OpenAttempt TryOpen(const fs::path& file, EOpenMode mode) {
  std::error_code ignored;
  const fs::file_status status = fs::status(file, ignored);
  if (fs::exists(status) && !fs::is_regular_file(status))
    return {nullptr, EVerdict::Foreign, "not a regular file"};
  sqlite3* db = nullptr;
  const bool writable = mode == EOpenMode::Write;
  const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : mode == EOpenMode::Read ? SQLITE_OPEN_READONLY
                                              : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  const std::string name = mode == EOpenMode::ReadUnchanging ? UnchangingUri(file) : file.string();
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return {nullptr, VerdictOf(rc), sqlite3_errstr(rc)};
  }
  KeepWalOnClose(db, true);
  OpenAttempt attempt = Configure(db, writable, file);
  if (attempt.verdict == EVerdict::Fine) {
    KeepWalOnClose(db, false);
    return attempt;
  }
  sqlite3_close(db);
  return attempt;
}

std::string LocalTimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A name beside `file` that nothing uses yet.
fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + LocalTimeStamp();
  fs::path candidate = base;
  std::error_code ignored;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ignored)); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// Moves the file and its WAL companions aside; answers the new name, or empty on failure.
fs::path MoveAside(const fs::path& file) {
  const fs::path aside = FreeAsideName(file);
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) {
    Log::Error("store file %s cannot be moved aside: %s", file.c_str(), error.message().c_str());
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-pending"}) {
    const fs::path companion = file.string() + suffix;
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(companion, ignored))) {
      fs::rename(companion, aside.string() + suffix, ignored);
    }
  }
  return aside;
}

sqlite3* OpenInMemory() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  return db;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const fs::path& file) {
  OpenAttempt first = TryOpen(file, EOpenMode::Write);
  if (first.verdict == EVerdict::Fine) {
    return std::unique_ptr<Database>(new Database(first.db, EDatabaseOpen::Opened, {}, {}));
  }
  if (first.verdict == EVerdict::ReadOnly) {
    OpenAttempt reading = TryOpen(file, EOpenMode::Read);
    if (reading.verdict == EVerdict::ReadOnly) reading = TryOpen(file, EOpenMode::ReadUnchanging);
    if (reading.verdict == EVerdict::Fine) {
      const std::string problem = "store file " + file.string() + " cannot be written (" + first.failure +
                                  "); it is read, and this run's changes are not kept";
      Log::Error(problem);
      return std::unique_ptr<Database>(new Database(reading.db, EDatabaseOpen::ReadOnly, {}, problem));
    }
    first = std::move(reading);
  }
  fs::path aside;
  if (first.verdict == EVerdict::Corrupt || first.verdict == EVerdict::Foreign) {
    aside = MoveAside(file);
    if (!aside.empty()) {
      Log::Error("store file %s is unusable (%s); moved it aside to %s and started fresh stores",
                 file.c_str(), first.failure.c_str(), aside.c_str());
      OpenAttempt fresh = TryOpen(file, EOpenMode::Write);
      if (fresh.verdict == EVerdict::Fine) {
        return std::unique_ptr<Database>(new Database(fresh.db, EDatabaseOpen::Recovered, aside, {}));
      }
      first = std::move(fresh);
    }
  }
  const std::string problem =
      first.verdict == EVerdict::Busy
          ? "store file " + file.string() + " is locked by another program (" + first.failure +
                "); it is left as it is and this run's stores are kept in memory only"
          : "store file " + file.string() + " cannot be used (" + first.failure +
                "); this run's stores are kept in memory only";
  Log::Error(problem);
  return std::unique_ptr<Database>(new Database(OpenInMemory(), EDatabaseOpen::InMemory, aside, problem));
}

std::unique_ptr<Database> Database::OpenEphemeral() {
  return std::unique_ptr<Database>(new Database(OpenInMemory(), EDatabaseOpen::InMemory, {}, {}));
}

Database::Database(sqlite3* db, EDatabaseOpen outcome, fs::path movedAsideTo, std::string problem)
    : _db(db), _outcome(outcome), _movedAsideTo(std::move(movedAsideTo)), _problem(std::move(problem)) {
  if (outcome == EDatabaseOpen::Opened || outcome == EDatabaseOpen::Recovered) StartWriter();
}

void Database::StartWriter() {
  const std::string file = sqlite3_db_filename(_db, "main");
  _journal = StoreJournal::Open(file + "-pending");
  if (_journal == nullptr) return;
  _writer = StoreWriter::Start(file, *_journal, _failedWrites);
  if (_writer == nullptr) {
    _journal.reset();
    return;
  }
  _nextSequence = _writer->FirstSequence();
  // The game's own connection only reads from here on: it never checkpoints.
  sqlite3_wal_autocheckpoint(_db, 0);
}

// The writer goes first, writing what is queued; close_v2: the connection goes once the
// stores' statements are finalized, in any order.
Database::~Database() {
  _writer.reset();
  _journal.reset();
  sqlite3_close_v2(_db);
}

bool Database::Queue(StoreChange change) {
  _open.changes.push_back(std::move(change));
  return _batchDepth > 0 || Submit();
}

void Database::EndBatch() {
  if (--_batchDepth == 0 && !_open.changes.empty()) Submit();
}

bool Database::Submit() {
  StoreBatch batch = std::move(_open);
  _open = {};
  batch.sequence = _nextSequence++;
  const bool journaled = _journal->Append(batch);
  _writer->Push(std::move(batch));
  if (journaled) return true;
  // Not in the journal, so a kill would lose it: wait until the database has it.
  const int failedBefore = _failedWrites;
  _writer->Flush();
  return _failedWrites == failedBefore;
}

void Database::Flush() const {
  if (_writer != nullptr) _writer->Flush();
}

bool Database::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  Log::Error("store database: \"%s\" failed: %s", sql, message != nullptr ? message : "unknown error");
  sqlite3_free(message);
  return false;
}
