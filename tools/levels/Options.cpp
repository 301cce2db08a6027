/*
 * Sorts command-line words into positional words and named values, which stay text until they are
 * asked for. Parse checks only names and the presence of a value; Number and Range fetch the text
 * through Text and convert it, so a malformed number shows up there.
 */
#include "tools/levels/Options.h"

#include <charconv>

namespace {

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end is checked too: "12x" would
  // otherwise pass as 12.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Options> Options::Parse(std::span<const std::string> words, const std::set<std::string>& known,
                                      std::string& error) {
  Options options;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].rfind("--", 0) != 0) {
      options._positional.push_back(words[i]);
      continue;
    }
    const std::string name = words[i].substr(2);
    if (!known.contains(name)) {
      error = "unknown option " + words[i];
      return std::nullopt;
    }
    if (i + 1 == words.size()) {
      error = "option " + words[i] + " needs a value";
      return std::nullopt;
    }
    // Steps past the value, which is taken as it stands even if it begins with "--"; a repeated
    // name keeps its last value.
    options._named[name] = words[++i];
  }
  return options;
}

std::optional<std::string> Options::Text(const std::string& name) const {
  const auto found = _named.find(name);
  return found == _named.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<int64_t> Options::Number(const std::string& name, int64_t fallback) const {
  const auto text = Text(name);
  return text ? ParseNumber<int64_t>(*text) : fallback;
}

std::optional<std::pair<int32_t, int32_t>> Options::Range(const std::string& name,
                                                          std::pair<int32_t, int32_t> fallback) const {
  const auto text = Text(name);
  if (!text) {
    return fallback;
  }
  const size_t comma = text->find(',');
  if (comma == std::string::npos) {
    return std::nullopt;
  }
  // The split is at the first comma, so "3,4,5" leaves "4,5" as the upper part and is refused.
  const auto low = ParseNumber<int32_t>(std::string_view(*text).substr(0, comma));
  const auto high = ParseNumber<int32_t>(std::string_view(*text).substr(comma + 1));
  if (!low || !high) {
    return std::nullopt;
  }
  return std::pair{*low, *high};
}
