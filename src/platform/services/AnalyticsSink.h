#pragma once
// Where analytics events and advert revenue reports go on this platform: JSON lines
// appended to "analytics.jsonl" and "revenue.jsonl" in the data dir, one object a line
// with the wall-clock time of the report. Each line is written with one call, so a crash
// can cut at most the last line short. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Event parameters in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
 public:
  explicit AnalyticsSink(std::filesystem::path dataDir);

  // {"time": ..., "event": name, "params": {key: value, ...}}; false when not written.
  bool LogEvent(std::string_view name, const AnalyticsParams& params) const;
  // {"time": ..., "source": ..., "revenue": ..., "currency": ...}; false when not written.
  bool TrackAdRevenue(std::string_view source, double revenue, std::string_view currency) const;

  std::filesystem::path EventsFile() const { return _dataDir / "analytics.jsonl"; }
  std::filesystem::path RevenueFile() const { return _dataDir / "revenue.jsonl"; }

 private:
  bool Append(const std::filesystem::path& file, const std::string& line) const;

  std::filesystem::path _dataDir;
};
