#pragma once
// The file of store writes not yet in the database ("<database>-pending"). The main thread
// appends each write (or each transaction's writes) as one record with a single write call:
// once it returns the record is in the OS's cache, so a killed process keeps it, and the
// next start puts what the database lacks into it. The writer thread (StoreWriter) puts
// records into the database in order and, when it has caught up, lets appends start again
// at the beginning of the file.
//
// A record: magic, size, sequence number, CRC-32 of number and contents. Reading stops at
// the first record that is torn (a kill in the middle of its write), foreign, or whose
// number does not follow the one before (left over from before a restart).
//
// The file is locked (flock) while open: a second game on the same data dir gets none and
// writes on its own thread, as a game without this file would.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One change of a key-value store.
struct StoreChange {
  enum class EKind : uint8_t { Int, Text, Clear };
  EKind kind = EKind::Int;
  std::string table;
  std::string key;  // empty for Clear
  int32_t number = 0;
  std::string text;
};

// Changes kept as one: a single write, or a transaction's writes.
struct StoreBatch {
  uint32_t sequence = 0;
  std::vector<StoreChange> changes;
};

class StoreJournal {
 public:
  // A record bigger than this is not read back (the game's largest write is a few KB).
  static constexpr uint32_t kMaxRecordBytes = 64u << 20;

  // Opens or creates the file; nullptr (logged) when it cannot be used or another process
  // has it open.
  static std::unique_ptr<StoreJournal> Open(const std::filesystem::path& file);
  ~StoreJournal();
  StoreJournal(const StoreJournal&) = delete;
  StoreJournal& operator=(const StoreJournal&) = delete;

  // The whole records from the start of the file, in order.
  std::vector<StoreBatch> ReadAll() const;
  // Appends one record; false (logged) when it could not be written whole.
  bool Append(const StoreBatch& batch);
  // The next appends start at the beginning again, unless something after `written` was
  // appended meanwhile. Any thread.
  void StartOver(uint32_t written);
  // Empties the file: its records belong to a database that is gone.
  void Discard();

  const std::filesystem::path& File() const { return _file; }

 private:
  StoreJournal(std::filesystem::path file, int fd, uint64_t end);

  std::filesystem::path _file;
  int _fd = -1;
  std::mutex _mutex;  // guards _end and _lastAppended
  uint64_t _end = 0;  // where the next record goes
  uint32_t _lastAppended = 0;
  bool _appended = false;  // anything appended since the last start over
  std::string _buffer;     // the record being appended (main thread)
};
