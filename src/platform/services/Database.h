#pragma once
// The one SQLite database file that holds the game's key-value stores.
//
// Opening never stops the game, and never gives up a healthy file:
// - a file SQLite itself reports as corrupt or not a database (its own error codes, or a
//   failed integrity check), and a file that is not a store of ours (not a regular file,
//   or holding tables of another shape, views, triggers), is moved aside (never deleted)
//   to "<file>.corrupt-<local time>" with its WAL and shared-memory files, a log line says
//   so, and a fresh file is created in its place;
// - a file that is only busy (another program holds a lock) is waited for (a busy
//   timeout on the connection); if it stays locked for reading, this run's stores live in
//   memory and the file is left as it is; if only the switch to WAL is refused, the file
//   is used in its own journal mode;
// - a file that cannot be written is opened read-only: progress reads back, nothing this
//   run changes is kept;
// - anything else (a folder that cannot be made, no permission) gives stores in memory.
// Every case but a plain open is logged as an error and answered by Problem().
//
// Durability: WAL journal with synchronous=NORMAL. A write to a file store is appended to
// the journal beside it (StoreJournal) and is in the OS page cache when the call returns,
// so killing the process at any moment keeps every returned write (the next start puts it
// into the database) and never leaves a file that fails to open. The writer thread
// (StoreWriter) commits each write, or each transaction's writes, in order, as its own
// SQLite transaction; commits, checkpoints and their syncs never run on the main thread.
// Only a power cut or OS crash may lose the last few writes, never consistency. FULL
// would add an fsync per counter write for no gain against process kills.
// Stores in memory, read-only, or whose journal another process holds, write in the call.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <nlohmann/json.hpp>
#else
#include "platform/services/StoreJournal.h"
#include "platform/services/StoreWriter.h"

struct sqlite3;
#endif

// How the database came to be open, for the log and for tests.
enum class EDatabaseOpen {
  Opened,     // the file was opened (or created) as it was
  Recovered,  // the old file was unusable, moved aside, and a fresh file was created
  ReadOnly,   // the file is read, but cannot be written: this run's changes are not kept
  InMemory,   // no usable file (or asked for none); this run's stores are not kept
};

class Database {
 public:
  // How long a statement waits for another program's lock before it fails.
  static constexpr int kBusyTimeout_ms = 500;
  // A write that meets another program's lock waits the busy timeout, up to this many
  // times, before it fails.
  static constexpr int kWriteAttempts = 3;

  // Opens or creates the database at `file`, recovering as described above.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file);
  // Stores for this run only, asked for on purpose: Problem() stays empty.
  static std::unique_ptr<Database> OpenEphemeral();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

#if defined(__EMSCRIPTEN__)
  // In the browser the stores are one JSON file in the page's storage (IndexedDB, see
  // platform/web/): every table as an object of keys and values, in memory while the game
  // runs and written whole after each write, or once at the end of a transaction.
  nlohmann::json& Tables() { return _tables; }
  // Writes the file now, or at the end of the open transaction; false (logged, counted)
  // when it could not be written.
  bool Save();
  void BeginTransaction() { ++_openTransactions; }
  void EndTransaction();
  bool InTransaction() const { return _openTransactions > 0; }
#else
  sqlite3* Handle() const { return _db; }
#endif
  EDatabaseOpen Outcome() const { return _outcome; }
  // Where an unusable file was moved; empty unless Outcome() is Recovered or InMemory.
  const std::filesystem::path& MovedAsideTo() const { return _movedAsideTo; }
  // Why this run's progress is not kept (read-only or in-memory stores), for the player;
  // empty when the file is in use as it should be.
  const std::string& Problem() const { return _problem; }

#if !defined(__EMSCRIPTEN__)
  // Runs SQL written by the game itself (never outside text). Logs and answers false on error.
  bool Exec(const char* sql);
#endif

  // The stores count writes that failed even after their retries, so that a run can
  // report at its end that something was not kept. Waits for the queued writes first.
  void CountFailedWrite() { ++_failedWrites; }
  int FailedWrites() const {
#if !defined(__EMSCRIPTEN__)
    Flush();
#endif
    return _failedWrites;
  }

#if !defined(__EMSCRIPTEN__)
  // Whether writes go through the journal and the writer thread (a writable file store).
  bool WritesInBackground() const { return _writer != nullptr; }
  // Journals one change and queues it for the writer, or adds it to the open batch.
  // False (logged) only when the journal could not take it and the writer then failed too.
  bool Queue(StoreChange change);
  // Changes queued between these are journaled and written as one (nested pairs join).
  void BeginBatch() { ++_batchDepth; }
  void EndBatch();
  // Returns once every queued write is in the database (or has failed).
  void Flush() const;
#endif

 private:
#if defined(__EMSCRIPTEN__)
  Database(std::filesystem::path file, EDatabaseOpen outcome, std::filesystem::path movedAsideTo,
           std::string problem);

  std::filesystem::path _file;  // empty: the stores live in memory only
  nlohmann::json _tables = nlohmann::json::object();
  int _openTransactions = 0;
  bool _unsaved = false;  // written during the open transaction
#else
  Database(sqlite3* db, EDatabaseOpen outcome, std::filesystem::path movedAsideTo, std::string problem);

  // Journal and writer for a writable file store; left out when either cannot start.
  void StartWriter();
  bool Submit();

  sqlite3* _db = nullptr;
  std::unique_ptr<StoreJournal> _journal;
  std::unique_ptr<StoreWriter> _writer;
  StoreBatch _open;  // changes of the open batch (main thread)
  int _batchDepth = 0;
  uint32_t _nextSequence = 1;
#endif
  EDatabaseOpen _outcome = EDatabaseOpen::Opened;
  std::filesystem::path _movedAsideTo;
  std::string _problem;
  std::atomic<int> _failedWrites{0};
};
