#include "platform/services/Resources.h"

#include <algorithm>
#include <fstream>

#include "platform/services/Log.h"

namespace {

// The whole file in one read: start-up reads some two thousand of them.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);  // fails unless a regular file
  if (error) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text(size, '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return text;
}

}  // namespace

Resources::Resources(std::filesystem::path assetsDir) : _assetsDir(std::move(assetsDir)) {}

bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::Load(std::string_view name) const {
  if (!IsSafeName(name)) {
    Log::Warn("resource name refused: \"%.*s\"", static_cast<int>(name.size()), name.data());
    return std::nullopt;
  }
  const std::filesystem::path base = _assetsDir / std::filesystem::path(name);
  if (auto text = ReadFile(base.string() + ".json")) return text;
  return ReadFile(base.string() + ".txt");
}
