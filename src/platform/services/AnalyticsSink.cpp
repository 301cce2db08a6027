#include "platform/services/AnalyticsSink.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/BrowserStorage.h"
#endif

namespace {

using nlohmann::ordered_json;

// Milliseconds since 1970 (UTC), so reports of separate runs sort by time.
long long NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsSink::AnalyticsSink(std::filesystem::path dataDir, std::uintmax_t maxFileBytes)
    : _dataDir(std::move(dataDir)), _maxFileBytes(maxFileBytes) {}

std::filesystem::path AnalyticsSink::OlderFile(const std::filesystem::path& file) {
  std::filesystem::path older = file;
  older.replace_extension(".1" + file.extension().string());
  return older;
}

bool AnalyticsSink::LogEvent(std::string_view name, const AnalyticsParams& params) const {
  ordered_json values = ordered_json::object();
  for (const auto& [key, value] : params) values[key] = value;
  const ordered_json line = {{"time", NowMillis()}, {"event", name}, {"params", std::move(values)}};
  return Append(EventsFile(), line.dump());
}

bool AnalyticsSink::TrackAdRevenue(std::string_view source, double revenue, std::string_view currency) const {
  const ordered_json line = {
      {"time", NowMillis()}, {"source", source}, {"revenue", revenue}, {"currency", currency}};
  return Append(RevenueFile(), line.dump());
}

// A file that the next BYTES would take past the bound becomes the older file (or, when
// it cannot be moved, is dropped, so the bound holds); a line longer than the bound on
// its own still goes into a file of its own.
void AnalyticsSink::MakeRoomFor(const std::filesystem::path& file, std::uintmax_t bytes) const {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == 0 || size + bytes <= _maxFileBytes) return;
  std::filesystem::rename(file, OlderFile(file), error);
  if (!error) return;
  Log::Error("Analytics: cannot move %s aside (%s); its lines are dropped", file.string().c_str(),
             error.message().c_str());
  std::filesystem::remove(file, error);
}

bool AnalyticsSink::Append(const std::filesystem::path& file, const std::string& line) const {
  MakeRoomFor(file, line.size() + 1);
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (!out) {
    Log::Error("Analytics: cannot open %s", file.string().c_str());
    return false;
  }
  const std::string text = line + '\n';
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    Log::Error("Analytics: cannot append to %s", file.string().c_str());
    return false;
  }
#if defined(__EMSCRIPTEN__)
  PersistBrowserStorage();  // the page keeps a report only once its folder is written back
#endif
  return true;
}
