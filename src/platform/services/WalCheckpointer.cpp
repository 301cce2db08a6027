#include "platform/services/WalCheckpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>

#include "platform/services/Log.h"

namespace {

bool InWalMode(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) != SQLITE_OK) return false;
  bool wal = false;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* mode = sqlite3_column_text(statement, 0);
    wal = mode != nullptr && std::strcmp(reinterpret_cast<const char*>(mode), "wal") == 0;
  }
  sqlite3_finalize(statement);
  return wal;
}

}  // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(sqlite3* db) {
  const char* file = sqlite3_db_filename(db, "main");
  if (file == nullptr || *file == '\0' || sqlite3_db_readonly(db, "main") != 0 || !InWalMode(db)) return nullptr;
  sqlite3* own = nullptr;
  // A connection finds the WAL only with its first read; until then it checkpoints nothing.
  if (sqlite3_open_v2(file, &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(own, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Warn("store checkpoints: a second connection to %s cannot be opened (%s); commits checkpoint themselves",
              file, sqlite3_errmsg(own));
    sqlite3_close(own);
    return nullptr;
  }
  return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db, own));
}

WalCheckpointer::WalCheckpointer(sqlite3* db, sqlite3* own) : _db(db), _own(own) {
  // Installing a commit hook replaces SQLite's automatic checkpoint on this connection.
  sqlite3_wal_hook(_db, &WalCheckpointer::OnCommit, this);
  _worker = std::thread(&WalCheckpointer::Run, this);
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  _worker.join();
  sqlite3_close(_own);
  sqlite3_wal_autocheckpoint(_db, kCheckpointPages);
}

int WalCheckpointer::Completed() const {
  std::lock_guard lock(_mutex);
  return _completed;
}

bool WalCheckpointer::CaughtUp() const {
  std::lock_guard lock(_mutex);
  return _caughtUp;
}

int WalCheckpointer::OnCommit(void* self, sqlite3* db, const char* schema, int pages) {
  auto* checkpointer = static_cast<WalCheckpointer*>(self);
  {
    std::lock_guard lock(checkpointer->_mutex);
    checkpointer->_caughtUp = false;
    checkpointer->_lastCommit = std::chrono::steady_clock::now();
    ++checkpointer->_commits;
    checkpointer->_due = checkpointer->_due || pages >= kCheckpointPages;
  }
  if (pages >= kCheckpointPages) checkpointer->_wake.notify_one();
  // Never waits: answers busy at once while the worker checkpoints.
  if (pages >= kOutrunPages) sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

void WalCheckpointer::Run() {
  std::unique_lock lock(_mutex);
  while (!_stop) {
    _wake.wait(lock, [this] { return _due || _stop; });
    // A checkpoint only lets the WAL start over when no commit comes while it runs, so it
    // waits for a pause in the writes (the game writes in short bursts).
    while (!_stop && std::chrono::steady_clock::now() - _lastCommit < kQuiet)
      _wake.wait_until(lock, _lastCommit + kQuiet, [this] { return _stop; });
    if (_stop) break;
    _due = false;
    const uint64_t commitsBefore = _commits;
    lock.unlock();
    // PASSIVE copies what no reader still needs and never waits for a lock.
    int walPages = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(_own, "main", SQLITE_CHECKPOINT_PASSIVE, &walPages, &copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Log::Error("store checkpoint failed: %s", sqlite3_errmsg(_own));
    lock.lock();
    // Whole only if nothing was committed meanwhile; otherwise go again after the next pause.
    const bool whole = rc == SQLITE_OK && walPages >= 0 && copied == walPages && _commits == commitsBefore;
    _completed += whole;
    _caughtUp = whole;
    if (!whole && (rc == SQLITE_OK || rc == SQLITE_BUSY)) _due = true;
  }
}
