#pragma once
// Puts the stores' writes into the database on a thread of its own, so that no write on
// the main thread waits for the disk: SQLite's commits, its checkpoints, and the sync of
// the WAL header each time the WAL starts over (10 ms or more on a busy disk) all happen
// here. The main thread has already appended each batch to the journal (StoreJournal) and
// updated its stores' copies; batches arrive in order and are written in that order, each
// in one transaction that also records its sequence number (the database's user_version),
// so the next start knows which journal records the database lacks.
//
// A batch that meets another program's lock waits the busy timeout, up to
// Database::kWriteAttempts times; a batch that cannot be written is logged and its writes
// counted as failed, as a write on the main thread would be.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/services/StoreJournal.h"

struct sqlite3;
struct sqlite3_stmt;

class StoreWriter {
 public:
  // Opens the writer's connection to `file`, writes the journal's records the database
  // lacks (on the calling thread, before anything reads the stores) and starts the thread.
  // nullptr (logged) when the connection cannot be opened.
  static std::unique_ptr<StoreWriter> Start(const std::filesystem::path& file, StoreJournal& journal,
                                            std::atomic<int>& failedWrites);
  // Writes everything queued, then stops.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // The sequence number for the first batch of this run.
  uint32_t FirstSequence() const { return _firstSequence; }
  // Queues a batch (main thread, in sequence order).
  void Push(StoreBatch batch);
  // Returns once every queued batch is written or has failed.
  void Flush();

 private:
  // The prepared writes of one table.
  struct TableStatements {
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* clear = nullptr;
  };

  StoreWriter(sqlite3* db, StoreJournal& journal, std::atomic<int>& failedWrites);
  // Writes the journal's records after the database's last; answers the last sequence
  // number seen.
  uint32_t Replay();
  void Run();
  // Writes one batch in one transaction; false when it failed (logged and counted).
  bool Write(const StoreBatch& batch);
  bool Begin(const StoreBatch& batch);
  bool Apply(const StoreChange& change);
  void Fail(const StoreBatch& batch, const std::string& why);
  TableStatements* Statements(const std::string& table);

  sqlite3* _db;
  StoreJournal& _journal;
  std::atomic<int>& _failedWrites;
  uint32_t _firstSequence = 1;
  std::unordered_map<std::string, TableStatements> _statements;

  std::mutex _mutex;
  std::condition_variable _wake;  // a batch was queued, or stop
  std::condition_variable _idle;  // the queue ran empty
  std::deque<StoreBatch> _queue;
  bool _writing = false;
  bool _stop = false;
  std::thread _thread;
};
