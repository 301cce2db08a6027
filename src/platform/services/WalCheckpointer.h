#pragma once
// Copies the WAL back into the database file on a worker thread, so that no store write on
// the main thread waits for it. SQLite's own automatic checkpoint runs inside the commit
// that crosses its threshold, and with it the two fsyncs of a checkpoint (10-20 ms on a
// busy disk). Here the main connection's commit only wakes the worker, which checkpoints
// through a connection of its own in PASSIVE mode: it never takes the write lock, so writes
// go on while it copies. A kill at any moment is as safe as with the automatic checkpoint:
// a checkpoint only copies pages the WAL already holds.
//
// The WAL starts over (and stops growing) at the first commit after a checkpoint that
// copied all of it, so the worker checkpoints in pauses between commits, and again until
// one copies everything. A writer that never pauses could still outrun it; past
// kOutrunPages its commit checkpoints by itself, as SQLite would (the game's few writes a
// second never come near).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

class WalCheckpointer {
 public:
  // WAL size, in pages, at which a checkpoint is started (SQLite's own default threshold).
  static constexpr int kCheckpointPages = 1000;
  // WAL size at which a commit checkpoints by itself.
  static constexpr int kOutrunPages = 8 * kCheckpointPages;
  // Pause in the commits that a checkpoint waits for.
  static constexpr std::chrono::milliseconds kQuiet{3};

  // Takes over checkpointing for `db` when it is a file database in WAL mode; otherwise
  // nothing is started and SQLite's automatic checkpoint stays (answers nullptr).
  static std::unique_ptr<WalCheckpointer> Start(sqlite3* db);
  // Stops the worker (waiting for a checkpoint in progress) and gives the automatic
  // checkpoint back to `db`.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Checkpoints of the worker that copied the whole WAL, for tests and benchmarks.
  int Completed() const;
  // Whether the worker's last checkpoint copied the whole WAL and nothing was committed
  // since: the next commit starts the WAL over.
  bool CaughtUp() const;

 private:
  WalCheckpointer(sqlite3* db, sqlite3* own);
  // Called by SQLite after each commit of the main connection, with the WAL's size.
  static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
  void Run();

  sqlite3* _db;   // the game's connection, whose commits wake the worker
  sqlite3* _own;  // the worker's connection, used only by it
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  bool _due = false;
  bool _stop = false;
  bool _caughtUp = false;
  std::chrono::steady_clock::time_point _lastCommit;
  uint64_t _commits = 0;
  int _completed = 0;
  std::thread _worker;
};
