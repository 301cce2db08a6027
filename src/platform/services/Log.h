#pragma once
// The one logging front of the game. Every line goes to stderr as "[level] text", unless a
// LogCapture is alive, which then collects the lines instead (tests assert exact lines).
// Safe to call from any thread.

#include <string>
#include <string_view>
#include <vector>

enum class ELogLevel { Info, Warn, Error };

// One logged line: its level and its text without the level tag.
struct LogLine {
  ELogLevel level = ELogLevel::Info;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

class Log {
 public:
  // printf-style lines; a plain std::string is written as is.
  static void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Info(const std::string& text);
  static void Warn(const std::string& text);
  static void Error(const std::string& text);

  // Writes one finished line at the given level.
  static void Write(ELogLevel level, std::string_view text);
};

// While alive, lines are collected here instead of printed. Captures do not nest: the
// newest one collects, and the previous one collects again when it ends.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines collected so far.
  std::vector<LogLine> Lines() const;
  // Only the texts, for compact assertions.
  std::vector<std::string> Texts() const;

 private:
  friend class Log;
  LogCapture* _previous = nullptr;
  std::vector<LogLine> _lines;
};
