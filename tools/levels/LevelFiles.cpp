/*
 * Converts levels to their one-line JSON text, maps level numbers to file names and back, and
 * reads and writes whole files. Files are opened in binary mode, so the text keeps its exact bytes
 * on every platform.
 */
#include "tools/levels/LevelFiles.h"

#include <charconv>
#include <fstream>
#include <sstream>

std::string WriteLevelText(const Level& level) {
  std::string text = "{\"no\":" + std::to_string(level.no) + ",\"map\":[";
  for (size_t i = 0; i < level.map.size(); ++i) {
    text += i == 0 ? "{\"values\":[" : ",{\"values\":[";
    for (size_t k = 0; k < level.map[i].values.size(); ++k) {
      text += (k == 0 ? "" : ",") + std::to_string(level.map[i].values[k]);
    }
    text += "]}";
  }
  text += "]";
  if (level.par > 0) text += ",\"par\":" + std::to_string(level.par);
  return text + "}\n";
}

std::string LevelFileName(int32_t n) { return "Lv_" + std::to_string(n) + ".json"; }

std::optional<int32_t> LevelNumberOfFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const std::string prefix = "Lv_";
  const std::string suffix = ".json";
  // The strict length test leaves at least one character between prefix and suffix, which makes
  // reading *begin below valid.
  if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  const char* begin = name.data() + prefix.size();
  const char* end = name.data() + name.size() - suffix.size();
  int32_t n = 0;
  const auto [stop, error] = std::from_chars(begin, end, n);
  // Trailing characters, as in "Lv_7a.json", stop the parse before `end`, and a number too large
  // for int32_t sets `error`. Refusing "Lv_07.json" leaves one name per level.
  if (error != std::errc() || stop != end || *begin == '0' || *begin == '-' || *begin == '+' || n < 1) {
    return std::nullopt;
  }
  return n;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it yields an empty string rather
  // than nothing.
  text << in.rdbuf();
  if (in.bad()) {
    return std::nullopt;
  }
  return text.str();
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Buffered write errors may show only at the flush. A failed open also ends here as false.
  return static_cast<bool>(out.flush());
}
