/*
 * Translates keys to names and back by scanning one shared table, so both directions agree.
 */
#include "platform/engine/Key.h"

#include <array>
#include <utility>

namespace {

// The size must match the entries: a spare slot would hold a null name, which KeyFromName would
// then compare against.
constexpr std::array<std::pair<EKey, const char*>, 11> kNames = {{
    {EKey::Escape, "escape"}, {EKey::Return, "return"}, {EKey::Space, "space"}, {EKey::Left, "left"},
    {EKey::Right, "right"},   {EKey::Up, "up"},         {EKey::Down, "down"},   {EKey::CtrlZ, "ctrl+z"},
    {EKey::R, "r"},           {EKey::H, "h"},           {EKey::T, "t"},
}};

}  // namespace

// The match is exact and case-sensitive: "Escape" gives no key.
std::optional<EKey> KeyFromName(std::string_view name) {
  for (const auto& [key, text] : kNames)
    if (name == text) return key;
  return std::nullopt;
}

const char* KeyName(EKey key) {
  for (const auto& [k, text] : kNames)
    if (k == key) return text;
  return "?";
}
