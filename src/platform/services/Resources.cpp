#include "platform/services/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/services/Log.h"

namespace {

// The whole file in one read of a plain descriptor (a stream costs more than the read of
// a small file, and start-up reads some two thousand of them). Only regular files; the
// open does not wait, so that a FIFO under a resource's name cannot stall the game.
std::optional<std::string> ReadFile(const std::string& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.emplace(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < text->size()) {
      const ssize_t got = read(fd, text->data() + done, text->size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    if (done < text->size()) text.reset();
  }
  close(fd);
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
  const std::string base = (_assetsDir / std::filesystem::path(name)).string();
  if (auto text = ReadFile(base + ".json")) return text;
  return ReadFile(base + ".txt");
}
