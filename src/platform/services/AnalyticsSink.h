#pragma once
// Where analytics events and advert revenue reports go on this platform: JSON lines
// appended to "analytics.jsonl" and "revenue.jsonl" in the data dir, one object a line
// with the wall-clock time of the report. Each line is written with one call, so a crash
// can cut at most the last line short. A file that would grow past its bound is first
// moved to "<name>.1.jsonl" (replacing the one before), so a kind of report keeps at most
// twice the bound on disk, the newest lines last; this bounds the browser's copy in
// IndexedDB too, which is written back whole after a change. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Event parameters in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
 public:
  // The bound of one file, in bytes.
  static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

  explicit AnalyticsSink(std::filesystem::path dataDir, std::uintmax_t maxFileBytes = kMaxFileBytes);

  // {"time": ..., "event": name, "params": {key: value, ...}}; false when not written.
  bool LogEvent(std::string_view name, const AnalyticsParams& params) const;
  // {"time": ..., "source": ..., "revenue": ..., "currency": ...}; false when not written.
  bool TrackAdRevenue(std::string_view source, double revenue, std::string_view currency) const;

  std::filesystem::path EventsFile() const { return _dataDir / "analytics.jsonl"; }
  std::filesystem::path RevenueFile() const { return _dataDir / "revenue.jsonl"; }
  // Where the older lines of FILE went when it reached its bound.
  static std::filesystem::path OlderFile(const std::filesystem::path& file);

 private:
  bool Append(const std::filesystem::path& file, const std::string& line) const;
  void MakeRoomFor(const std::filesystem::path& file, std::uintmax_t bytes) const;

  std::filesystem::path _dataDir;
  std::uintmax_t _maxFileBytes;
};
