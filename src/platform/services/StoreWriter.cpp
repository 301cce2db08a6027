/*
 * Applies batches of store changes to the SQLite file and keeps the journal in step with it. Start
 * replays the journal on the calling thread, then hands the connection and the prepared statements
 * to the worker, so neither needs a lock. Push and Run pass batches through _queue under _mutex,
 * which Run releases while Write is busy with the disk. The database's user_version links the two
 * records: Write moves it in the same transaction as the data, and Replay compares journal records
 * against it.
 */
#include "platform/services/StoreWriter.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/services/Database.h"
#include "platform/services/Log.h"

namespace {

// Whether sequence number `a` comes after `b` (the numbers wrap around).
bool After(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

// The first column of a query's one row; 0 when it gives none.
int32_t QueryInt(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int32_t value = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    value = sqlite3_column_int(statement, 0);
  }
  // After a failed prepare the statement is still null, which sqlite3_finalize accepts.
  sqlite3_finalize(statement);
  return value;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must outlive the
// binding; Apply clears the bindings before it returns.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff gives 5, SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

}  // namespace

std::unique_ptr<StoreWriter> StoreWriter::Start(const std::filesystem::path& file, StoreJournal& journal,
                                                std::atomic<int>& failedWrites) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Warn("store writer: a second connection to %s cannot be opened (%s); writes wait for the database",
              file.c_str(), sqlite3_errmsg(db));
    // SQLite usually hands back a handle even when opening fails; it holds the message logged
    // above and still has to be closed.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, Database::kBusyTimeout_ms);
  std::unique_ptr<StoreWriter> writer(new StoreWriter(db, journal, failedWrites));
  // Must come before the thread starts, since Replay uses the connection and the statements
  // without a lock. If the last number seen is 41, this run begins at 42.
  writer->_firstSequence = writer->Replay() + 1;
  writer->_thread = std::thread(&StoreWriter::Run, writer.get());
  return writer;
}

StoreWriter::StoreWriter(sqlite3* db, StoreJournal& journal, std::atomic<int>& failedWrites)
    : _db(db), _journal(journal), _failedWrites(failedWrites) {}

StoreWriter::~StoreWriter() {
  {
    // Setting the flag under the lock keeps Run from missing the wake-up between testing its
    // condition and going to sleep.
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  // Run uses the statements until it ends, so the join comes first; they are finalized before the
  // close because sqlite3_close refuses a connection that still has some.
  if (_thread.joinable()) _thread.join();
  for (auto& [table, statements] : _statements) {
    sqlite3_finalize(statements.put);
    sqlite3_finalize(statements.clear);
  }
  sqlite3_close(_db);
}

uint32_t StoreWriter::Replay() {
  const uint32_t applied = static_cast<uint32_t>(QueryInt(_db, "PRAGMA user_version"));
  const std::vector<StoreBatch> batches = _journal.ReadAll();
  uint32_t last = applied;
  for (const StoreBatch& batch : batches) {
    // Records that will not be replayed count too, so a new batch never reuses their numbers. The
    // comparison survives the wrap: 2 - 4294967295 is 3 in 32 bits, so 2 comes after it.
    if (After(batch.sequence, last)) last = batch.sequence;
  }
  // A database without tables was just made (its file was missing): the journal beside
  // it belonged to the file that was there before, and is not written into this one.
  if (QueryInt(_db, "SELECT count(*) FROM sqlite_schema") == 0) {
    if (!batches.empty()) _journal.Discard();
    return last;
  }
  uint32_t expected = applied + 1;
  bool written = true;
  bool gap = false;
  for (const StoreBatch& batch : batches) {
    // With 7 applied and records 6, 7, 8 and 10, the first two are skipped, 8 is written, and 10
    // opens a gap because 9 was expected.
    if (gap || !After(batch.sequence, applied)) continue;  // the database has it
    if (batch.sequence != expected) {
      // Only a power cut loses journal records the database lacks; what follows them is
      // not written on its own, so the stores stay as they were at one moment.
      Log::Warn("store journal: records before %u are missing; the later ones are not replayed", batch.sequence);
      gap = true;
      written = false;
      continue;
    }
    written = Write(batch);
    expected = batch.sequence + 1;
  }
  // Also true when every record was already in the database, so a journal with nothing left to
  // replay is started over as well.
  if (written) _journal.StartOver(last);
  return last;
}

void StoreWriter::Push(StoreBatch batch) {
  {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(batch));
  }
  _wake.notify_one();
}

void StoreWriter::Flush() {
  std::unique_lock lock(_mutex);
  // An empty queue is not enough: Run takes a batch out before writing it, and _writing covers
  // that interval.
  _idle.wait(lock, [this] { return _queue.empty() && !_writing; });
}

void StoreWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
    // Testing the queue rather than _stop lets the batches still waiting at shutdown be written
    // first.
    if (_queue.empty()) break;  // stopping, and everything is written
    const StoreBatch batch = std::move(_queue.front());
    _queue.pop_front();
    _writing = true;
    // Push can add batches while this one is being written, without waiting for the disk.
    lock.unlock();
    const bool written = Write(batch);
    lock.lock();
    _writing = false;
    if (_queue.empty()) {
      // Caught up: the journal may start over, unless the last batch failed (the next
      // start then tries it again).
      if (written) _journal.StartOver(batch.sequence);
      // Sent after a failed batch too, or Flush would wait forever.
      _idle.notify_all();
    }
  }
}

bool StoreWriter::Write(const StoreBatch& batch) {
  // Begin reads changes.front(), so an empty batch has to leave here.
  if (batch.changes.empty()) return true;
  if (!Begin(batch)) return false;
  for (const StoreChange& change : batch.changes) {
    if (!Apply(change)) {
      // The message is copied first because the rollback replaces the connection's last error.
      const std::string why = sqlite3_errmsg(_db);
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      Fail(batch, why);
      return false;
    }
  }
  char recordSequence[48];
  std::snprintf(recordSequence, sizeof recordSequence, "PRAGMA user_version=%d", static_cast<int32_t>(batch.sequence));
  if (sqlite3_exec(_db, recordSequence, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string why = sqlite3_errmsg(_db);
    // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
    // refused.
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    Fail(batch, why);
    return false;
  }
  return true;
}

bool StoreWriter::Begin(const StoreBatch& batch) {
  const StoreChange& first = batch.changes.front();
  for (int attempt = 1; attempt <= Database::kWriteAttempts; ++attempt) {
    // IMMEDIATE takes the write lock at once, so another program's lock is met here, where nothing
    // has to be undone before a retry.
    const int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    // Waiting helps only against a lock; other errors end the attempts at once.
    if (!IsBusy(rc)) break;
    Log::Warn("store %s: key \"%s\" waits for another program's lock (attempt %d of %d)", first.table.c_str(),
              first.key.c_str(), attempt, Database::kWriteAttempts);
  }
  Fail(batch, sqlite3_errmsg(_db));
  return false;
}

bool StoreWriter::Apply(const StoreChange& change) {
  TableStatements* statements = Statements(change.table);
  if (statements == nullptr) return false;
  sqlite3_stmt* statement = change.kind == StoreChange::EKind::Clear ? statements->clear : statements->put;
  if (change.kind != StoreChange::EKind::Clear) {
    BindText(statement, 1, change.key);
    if (change.kind == StoreChange::EKind::Int) {
      sqlite3_bind_int(statement, 2, change.number);
    } else {
      BindText(statement, 2, change.text);
    }
  }
  const int rc = sqlite3_step(statement);
  // A statement must be reset before it can run again, so the step's result is kept in rc.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

void StoreWriter::Fail(const StoreBatch& batch, const std::string& why) {
  for (const StoreChange& change : batch.changes) {
    // Counts changes, not batches: a failed batch of three adds 3.
    ++_failedWrites;
    Log::Error("store %s: cannot write key \"%s\": %s; the value is not kept", change.table.c_str(),
               change.key.c_str(), why.c_str());
  }
}

StoreWriter::TableStatements* StoreWriter::Statements(const std::string& table) {
  if (const auto found = _statements.find(table); found != _statements.end()) return &found->second;
  // Table names come from the stores, which accept plain identifiers only, or from the
  // journal, which refuses a record holding any other.
  TableStatements statements;
  // SQL cannot bind a table name as a parameter, so it is joined into the text.
  const std::string put = "INSERT OR REPLACE INTO " + table + " (key, value) VALUES (?1, ?2)";
  const std::string clear = "DELETE FROM " + table;
  if (sqlite3_prepare_v3(_db, put.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statements.put, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(_db, clear.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statements.clear, nullptr) != SQLITE_OK) {
    // Either prepare may have failed. Nothing is cached, so the table's next change tries again.
    sqlite3_finalize(statements.put);
    return nullptr;
  }
  // The pointer stays valid as more tables are added, because unordered_map does not move its
  // elements when it rehashes.
  return &_statements.emplace(table, statements).first->second;
}
