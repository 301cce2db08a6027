/*
 * Turns batches of store changes into checksummed records in a file and reads them back up to the
 * first one that does not hold. Append encodes a batch into _buffer and writes it at _end; Open
 * scans the file first, so that appends go on after the last whole record. StartOver only moves
 * _end back to 0 and leaves the bytes, so old records can lie behind new ones, and Scan tells them
 * apart by sequence number. The mutex covers this position and the last number, which the
 * appending thread and the writer thread share.
 */
#include "platform/services/StoreJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/services/Log.h"

namespace {

constexpr uint32_t kMagic = 0x4A504344;  // "DCPJ"
constexpr size_t kHeaderBytes = 16;      // magic, size, sequence, CRC

// Inverting at entry and exit lets a result be passed back in as `crc` to go on with more data.
// The record check uses this to run over the sequence number and then the contents as if they were
// one block.
uint32_t Crc32(const char* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ static_cast<uint8_t>(data[i])) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Copies the value's bytes in the machine's own order and without padding; Reader::Take reads them
// back the same way.
template <typename T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads what a record's contents hold, checking every size against what is left.
class Reader {
 public:
  Reader(const char* data, size_t size) : _data(data), _left(size) {}
  template <typename T>
  bool Take(T& value) {
    // A failed Take changes neither the value nor the position.
    if (_left < sizeof value) return false;
    std::memcpy(&value, _data, sizeof value);
    _data += sizeof value;
    _left -= sizeof value;
    return true;
  }
  bool Take(std::string& text, uint32_t size) {
    // Checked before the copy, so a damaged length cannot ask for more memory than the record
    // holds.
    if (_left < size) return false;
    text.assign(_data, size);
    _data += size;
    _left -= size;
    return true;
  }
  bool AtEnd() const { return _left == 0; }

 private:
  const char* _data;
  size_t _left;
};

// The stores' tables are named with letters, digits and '_' only (the name goes into SQL).
bool IsPlainTable(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

bool Decode(const char* data, size_t size, StoreBatch& batch) {
  Reader reader(data, size);
  uint32_t count = 0;
  // A change takes at least 17 bytes (1 for the kind, 4 for the number, 12 for three lengths), so
  // a count above the byte size is false. Refusing it here bounds the resize below.
  if (!reader.Take(count) || count > size) return false;
  batch.changes.resize(count);
  for (StoreChange& change : batch.changes) {
    uint8_t kind = 0;
    uint32_t tableBytes = 0, keyBytes = 0, textBytes = 0;
    // The order of fields must match Append: kind, number, three lengths, then the three texts.
    // The kind is range-checked before it is cast to the enum.
    if (!reader.Take(kind) || kind > static_cast<uint8_t>(StoreChange::EKind::Clear) || !reader.Take(change.number) ||
        !reader.Take(tableBytes) || !reader.Take(keyBytes) || !reader.Take(textBytes) ||
        !reader.Take(change.table, tableBytes) || !reader.Take(change.key, keyBytes) ||
        !reader.Take(change.text, textBytes))
      return false;
    change.kind = static_cast<StoreChange::EKind>(kind);
    if (!IsPlainTable(change.table)) return false;
  }
  // Bytes left over mean the contents do not match their count, so the record is refused.
  return reader.AtEnd();
}

bool ReadAt(int fd, uint64_t offset, char* data, size_t size) {
  while (size > 0) {
    const ssize_t got = pread(fd, data, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // pread may return less than asked, hence the loop; reaching the end of the file early counts
    // as failure.
    if (got <= 0) return false;
    data += got;
    size -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

// The whole records from the start; `end` is where the last of them ends.
std::vector<StoreBatch> Scan(int fd, uint64_t& end) {
  std::vector<StoreBatch> batches;
  end = 0;
  struct stat file {};
  if (fstat(fd, &file) != 0) return batches;
  const uint64_t fileBytes = static_cast<uint64_t>(file.st_size);
  std::string contents;
  for (;;) {
    uint32_t header[4];
    if (!ReadAt(fd, end, reinterpret_cast<char*>(header), kHeaderBytes)) break;
    const uint32_t magic = header[0], size = header[1], sequence = header[2], crc = header[3];
    // The size is checked against the limit and the file before memory is set aside for it. The
    // sum is done in 64 bits and cannot wrap as a 32-bit one could.
    if (magic != kMagic || size > StoreJournal::kMaxRecordBytes || end + kHeaderBytes + size > fileBytes) break;
    // The first record may have any number; each later one must be one higher. If record 8 was
    // written over the start and an old record 3 follows it, 3 is not 9 and the scan stops. The
    // unsigned sum wraps, so 0 follows 4294967295.
    if (!batches.empty() && sequence != batches.back().sequence + 1) break;
    contents.resize(size);
    if (!ReadAt(fd, end + kHeaderBytes, contents.data(), size)) break;
    if (Crc32(contents.data(), size, Crc32(reinterpret_cast<const char*>(&sequence), sizeof sequence)) != crc) break;
    StoreBatch batch;
    batch.sequence = sequence;
    if (!Decode(contents.data(), size, batch)) break;
    batches.push_back(std::move(batch));
    end += kHeaderBytes + size;
  }
  return batches;
}

}  // namespace

std::unique_ptr<StoreJournal> StoreJournal::Open(const std::filesystem::path& file) {
  // Opened without O_TRUNC, because records left by an earlier run must still be there for
  // ReadAll.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Warn("store journal %s cannot be opened (%s); writes wait for the database", file.c_str(),
              std::strerror(errno));
    return nullptr;
  }
  // Taken before the scan, without waiting. The lock goes with the descriptor, so the destructor's
  // close releases it.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    Log::Warn("store journal %s is in use by another process; writes wait for the database", file.c_str());
    close(fd);
    return nullptr;
  }
  uint64_t end = 0;
  const std::vector<StoreBatch> batches = Scan(fd, end);
  std::unique_ptr<StoreJournal> journal(new StoreJournal(file, fd, end));
  if (!batches.empty()) {
    // Without this, StartOver would take the journal for empty and let new appends overwrite
    // records that are not yet in the database.
    journal->_lastAppended = batches.back().sequence;
    journal->_appended = true;
  }
  return journal;
}

StoreJournal::StoreJournal(std::filesystem::path file, int fd, uint64_t end)
    : _file(std::move(file)), _fd(fd), _end(end) {}

StoreJournal::~StoreJournal() { close(_fd); }

std::vector<StoreBatch> StoreJournal::ReadAll() const {
  // The scan's end is dropped here, so reading leaves the append position alone.
  uint64_t end = 0;
  return Scan(_fd, end);
}

bool StoreJournal::Append(const StoreBatch& batch) {
  // Room for the header is kept free and filled in last, when size and CRC are known, so header
  // and contents go out from one buffer.
  _buffer.assign(kHeaderBytes, '\0');
  Put(_buffer, static_cast<uint32_t>(batch.changes.size()));
  for (const StoreChange& change : batch.changes) {
    Put(_buffer, static_cast<uint8_t>(change.kind));
    Put(_buffer, change.number);
    Put(_buffer, static_cast<uint32_t>(change.table.size()));
    Put(_buffer, static_cast<uint32_t>(change.key.size()));
    Put(_buffer, static_cast<uint32_t>(change.text.size()));
    _buffer += change.table;
    _buffer += change.key;
    _buffer += change.text;
  }
  const uint32_t size = static_cast<uint32_t>(_buffer.size() - kHeaderBytes);
  const uint32_t crc = Crc32(_buffer.data() + kHeaderBytes, size,
                             Crc32(reinterpret_cast<const char*>(&batch.sequence), sizeof batch.sequence));
  const uint32_t header[4] = {kMagic, size, batch.sequence, crc};
  std::memcpy(_buffer.data(), header, kHeaderBytes);

  std::lock_guard lock(_mutex);
  const char* data = _buffer.data();
  size_t left = _buffer.size();
  uint64_t offset = _end;
  while (left > 0) {
    const ssize_t wrote = pwrite(_fd, data, left, static_cast<off_t>(offset));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // What was written of the record fails its check; the next record overwrites it. The
      // caller waits until the writer has the batch in the database instead.
      Log::Error("store journal %s cannot be written (%s)", _file.c_str(), std::strerror(errno));
      // _end stays where it was, but the batch still counts as the last one, so a StartOver for an
      // earlier number does not reset the file.
      _lastAppended = batch.sequence;
      _appended = true;
      return false;
    }
    data += wrote;
    left -= static_cast<size_t>(wrote);
    offset += static_cast<uint64_t>(wrote);
  }
  // Moved only once the whole record is out.
  _end = offset;
  _lastAppended = batch.sequence;
  _appended = true;
  return true;
}

void StoreJournal::StartOver(uint32_t written) {
  std::lock_guard lock(_mutex);
  // If record 9 was appended while the writer finished 8, the reset is skipped, as 9 may exist
  // only in this file; a later call with 9 does it.
  if (_appended && _lastAppended != written) return;
  // The old bytes remain, so the next Open can read back records that the database already has.
  _end = 0;
  _appended = false;
}

void StoreJournal::Discard() {
  std::lock_guard lock(_mutex);
  // Here the old records must not come back, so the file is really cut. If that fails, appends
  // still begin at 0 and overwrite from there.
  if (ftruncate(_fd, 0) != 0) Log::Warn("store journal %s cannot be emptied (%s)", _file.c_str(), std::strerror(errno));
  _end = 0;
  _appended = false;
}
