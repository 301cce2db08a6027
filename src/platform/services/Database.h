#pragma once
// The one SQLite database file that holds the game's key-value stores.
//
// Opening never stops the game: a file that SQLite cannot open, cannot write or finds
// corrupt is moved aside (never deleted) to "<file>.corrupt-<local time>", with its WAL
// and shared-memory files, a log line says so, and a fresh file is created in its place.
// If even that fails, the stores of this run live in memory only (logged as an error).
//
// Durability: WAL journal with synchronous=NORMAL. Each write is its own transaction and
// is in the WAL file (the OS page cache) when the call returns, so killing the process at
// any moment keeps every returned write and never leaves a file that fails to open. Only
// a power cut or OS crash may lose the last few commits, never consistency. FULL would
// add an fsync per counter write on the main thread for no gain against process kills.

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

// How the database came to be open, for the log and for tests.
enum class EDatabaseOpen {
  Opened,     // the file was opened (or created) as it was
  Recovered,  // the old file was unusable, moved aside, and a fresh file was created
  InMemory,   // no usable file could be made; this run's stores are not kept
};

class Database {
 public:
  // Opens or creates the database at `file`, recovering as described above.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* Handle() const { return _db; }
  EDatabaseOpen Outcome() const { return _outcome; }
  // Where an unusable file was moved; empty unless Outcome() is Recovered or InMemory.
  const std::filesystem::path& MovedAsideTo() const { return _movedAsideTo; }

  // Runs SQL written by the game itself (never outside text). Logs and answers false on error.
  bool Exec(const char* sql);

 private:
  Database(sqlite3* db, EDatabaseOpen outcome, std::filesystem::path movedAsideTo);

  sqlite3* _db = nullptr;
  EDatabaseOpen _outcome = EDatabaseOpen::Opened;
  std::filesystem::path _movedAsideTo;
};
