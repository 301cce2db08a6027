#pragma once
// Command-line words of decant-levels: positional words and "--name value" pairs.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

class Options {
 public:
  // Splits `words`; refuses a "--name" without a value or one not in `known`.
  static std::optional<Options> Parse(std::span<const std::string> words, const std::set<std::string>& known,
                                      std::string& error);

  const std::vector<std::string>& Positional() const { return _positional; }
  std::optional<std::string> Text(const std::string& name) const;
  // A whole number, or `fallback` when the option is absent; nothing when it is malformed.
  std::optional<int64_t> Number(const std::string& name, int64_t fallback) const;
  // "MIN,MAX", or `fallback` when absent; nothing when malformed.
  std::optional<std::pair<int32_t, int32_t>> Range(const std::string& name, std::pair<int32_t, int32_t> fallback) const;

 private:
  std::vector<std::string> _positional;
  std::map<std::string, std::string> _named;
};
