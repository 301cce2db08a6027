#include "platform/services/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/services/Log.h"

namespace fs = std::filesystem;

namespace {

// The connection of a successful open, or the reason the file cannot be used.
struct OpenAttempt {
  sqlite3* db = nullptr;
  std::string failure;
};

// Answers the single text value of a pragma, or nullopt when the statement fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<std::string> value;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(statement);
  return value;
}

// Checks that the connection can read and write a sound database in WAL mode.
std::string Configure(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") == 1) return "the file cannot be written";
  const std::optional<std::string> journal = QueryText(db, "PRAGMA journal_mode=WAL");
  if (!journal) return sqlite3_errmsg(db);
  if (*journal != "wal") return "WAL journal refused (" + *journal + ")";
  if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return sqlite3_errmsg(db);
  }
  const std::optional<std::string> check = QueryText(db, "PRAGMA quick_check");
  if (!check) return sqlite3_errmsg(db);
  if (*check != "ok") return "integrity check failed: " + *check;
  return {};
}

// Closing a connection may delete the WAL file; while the file is on probation the WAL is
// kept, so a file that fails the checks goes aside with the writes its WAL still holds.
void KeepWalOnClose(sqlite3* db, bool keep) {
  int flag = keep ? 1 : 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

OpenAttempt TryOpen(const fs::path& file) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) KeepWalOnClose(db, true);
  std::string failure = rc == SQLITE_OK ? Configure(db) : sqlite3_errstr(rc);
  if (failure.empty()) {
    KeepWalOnClose(db, false);
    return {db, {}};
  }
  sqlite3_close(db);
  return {nullptr, std::move(failure)};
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
  for (const char* suffix : {"-wal", "-shm"}) {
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
  OpenAttempt first = TryOpen(file);
  if (first.db != nullptr) {
    return std::unique_ptr<Database>(new Database(first.db, EDatabaseOpen::Opened, {}));
  }
  std::error_code ignored;
  const bool present = fs::exists(fs::symlink_status(file, ignored));
  const fs::path aside = present ? MoveAside(file) : fs::path();
  if (!aside.empty()) {
    Log::Error("store file %s is unusable (%s); moved it aside to %s and started fresh stores",
               file.c_str(), first.failure.c_str(), aside.c_str());
    OpenAttempt fresh = TryOpen(file);
    if (fresh.db != nullptr) {
      return std::unique_ptr<Database>(new Database(fresh.db, EDatabaseOpen::Recovered, aside));
    }
    first.failure = fresh.failure;
  }
  Log::Error("store file %s cannot be used (%s); this run's stores are kept in memory only",
             file.c_str(), first.failure.c_str());
  return std::unique_ptr<Database>(new Database(OpenInMemory(), EDatabaseOpen::InMemory, aside));
}

Database::Database(sqlite3* db, EDatabaseOpen outcome, fs::path movedAsideTo)
    : _db(db), _outcome(outcome), _movedAsideTo(std::move(movedAsideTo)) {}

// close_v2: the connection goes once the stores' statements are finalized, in any order.
Database::~Database() { sqlite3_close_v2(_db); }

bool Database::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  Log::Error("store database: \"%s\" failed: %s", sql, message != nullptr ? message : "unknown error");
  sqlite3_free(message);
  return false;
}
