/*
 * Turns log calls into finished lines and sends each one to stderr or to the newest living
 * LogCapture. The printf-style calls format first and then join the std::string calls in
 * Log::Write, which picks the destination. One mutex guards that choice, the printing and the
 * captured lines, so lines from several threads do not mix.
 */
#include "platform/services/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

std::mutex& LogMutex() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static std::mutex mutex;
  return mutex;
}

LogCapture* gCapture = nullptr;  // guarded by LogMutex()

const char* LevelTag(ELogLevel level) {
  switch (level) {
    case ELogLevel::Info: return "info";
    case ELogLevel::Warn: return "warn";
    case ELogLevel::Error: return "error";
  }
  return "?";
}

// Formats into a stack buffer; only lines longer than it cost a heap string.
void WriteFormatted(ELogLevel level, const char* format, va_list args) {
  char buffer[1024];
  va_list copy;
  // Formatting uses up an argument list, and a long line needs a second pass, so the first pass
  // works on a copy.
  va_copy(copy, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (length < 0) {
    Log::Write(level, format);
    return;
  }
  // The length leaves out the closing zero: 1023 characters still fit the buffer, while 1024 need
  // a string of 1025, cut back to 1024 afterwards.
  if (static_cast<size_t>(length) < sizeof buffer) {
    Log::Write(level, std::string_view(buffer, static_cast<size_t>(length)));
    return;
  }
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  Log::Write(level, text);
}

}  // namespace

void Log::Write(ELogLevel level, std::string_view text) {
  std::lock_guard lock(LogMutex());
  if (gCapture != nullptr) {
    gCapture->_lines.push_back(LogLine{level, std::string(text)});
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(text.size()), text.data());
}

// A macro, because va_start has to run inside the variadic function itself; it relies on the
// parameter being called format.
#define DECANT_LOG_FORMATTED(level)         \
  va_list args;                             \
  va_start(args, format);                   \
  WriteFormatted(level, format, args);      \
  va_end(args)

void Log::Info(const char* format, ...) { DECANT_LOG_FORMATTED(ELogLevel::Info); }
void Log::Warn(const char* format, ...) { DECANT_LOG_FORMATTED(ELogLevel::Warn); }
void Log::Error(const char* format, ...) { DECANT_LOG_FORMATTED(ELogLevel::Error); }

#undef DECANT_LOG_FORMATTED

// The text is not used as a format, so a '%' in it is printed as it stands.
void Log::Info(const std::string& text) { Write(ELogLevel::Info, text); }
void Log::Warn(const std::string& text) { Write(ELogLevel::Warn, text); }
void Log::Error(const std::string& text) { Write(ELogLevel::Error, text); }

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  _previous = gCapture;
  gCapture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  // Captures have to end newest first, because _previous is a plain pointer to an older capture
  // that must still be alive.
  if (gCapture == this) gCapture = _previous;
}

std::vector<LogLine> LogCapture::Lines() const {
  // Other threads may be adding lines, so the copy is made under the lock.
  std::lock_guard lock(LogMutex());
  return _lines;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(LogMutex());
  std::vector<std::string> texts;
  texts.reserve(_lines.size());
  for (const LogLine& line : _lines) texts.push_back(line.text);
  return texts;
}
