/*
 * Reads and writes the window's size, place and fullscreen state as a JSON object. Loading starts
 * from the caller's defaults and replaces only what passes its check, so a damaged file still
 * gives a usable placement. Saving goes through a temporary file, so a failed write leaves the
 * previous placement in place.
 */
#include "platform/window/WindowPlacement.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/JsonText.h"
#include "platform/services/Log.h"

namespace {

// Positions further than this from the origin are on no display a desktop has.
constexpr int kFarthestPosition = 65536;

// Reads as long long and checks the range before narrowing to int. A missing key, a fraction, a
// string or a value out of range gives nothing.
std::optional<int> IntWithin(const nlohmann::json& object, const char* key, int low, int high) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<long long>();
  if (value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

WindowPlacement LoadWindowPlacement(const std::filesystem::path& file, const WindowPlacement& defaults) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened, as before the first save, gives the defaults without a warning.
  if (!in) return defaults;
  std::ostringstream text;
  text << in.rdbuf();
  const JsonText read = ReadJsonText(text.str());
  const nlohmann::json* parsed = &read.value;
  if (!read.ok() || !parsed->is_object()) {
    Log::Warn("window: %s is not a window placement; the default is used", file.string().c_str());
    return defaults;
  }
  WindowPlacement placement = defaults;
  const auto width = IntWithin(*parsed, "width", kSmallestWindowSide, kLargestWindowSide);
  const auto height = IntWithin(*parsed, "height", kSmallestWindowSide, kLargestWindowSide);
  // Width and height are taken as a pair: a width of 100 is below 200, so a valid height of 900
  // beside it is dropped too.
  if (width && height) {
    placement.width = *width;
    placement.height = *height;
  }
  const auto x = IntWithin(*parsed, "x", -kFarthestPosition, kFarthestPosition);
  const auto y = IntWithin(*parsed, "y", -kFarthestPosition, kFarthestPosition);
  if (x && y) {
    placement.x = x;
    placement.y = y;
  }
  if (const auto full = parsed->find("fullscreen"); full != parsed->end() && full->is_boolean())
    placement.fullscreen = full->get<bool>();
  return placement;
}

bool SaveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
  nlohmann::json object = {{"width", placement.width}, {"height", placement.height}, {"fullscreen", placement.fullscreen}};
  // Without both coordinates the keys are left out, and the next load keeps its default position.
  if (placement.x && placement.y) {
    object["x"] = *placement.x;
    object["y"] = *placement.y;
  }
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << object.dump() << "\n";
    // Flushing brings buffered write errors to light; a stream that failed to open fails here too.
    if (!out.flush()) {
      Log::Warn("window: cannot write %s", temporary.string().c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log::Warn("window: cannot keep the window placement in %s: %s", file.string().c_str(), error.message().c_str());
    return false;
  }
  return true;
}
