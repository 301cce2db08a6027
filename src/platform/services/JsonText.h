#pragma once
// The one way the game reads JSON that comes from outside the program: level texts, the
// player record, catalogues, settings, remote and advert configuration, notification
// schedules, saved boards. Depth and size are checked while the text is parsed, before any
// deep tree exists, so no recursive walk (dump, copy, destruction) can overflow the stack
// on a hostile text, and the tree kept is never deeper than the limit.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Deepest nesting of arrays and objects accepted; the game's own texts need at most 5.
inline constexpr int kMaxJsonDepth = 64;
// Longest text accepted, in bytes; the largest packaged text is a few kilobytes.
inline constexpr size_t kMaxJsonBytes = 16u << 20;

// A parsed text, or why it was refused.
struct JsonText {
  nlohmann::json value;  // null when refused
  std::string error;     // empty when the text was read

  bool ok() const { return error.empty(); }
};

// Parses `text`, refusing (never throwing) text that is not JSON, longer than
// kMaxJsonBytes, or nested deeper than kMaxJsonDepth.
JsonText ReadJsonText(std::string_view text);
