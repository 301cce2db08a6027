#pragma once
// The packaged text resources: a name the game uses, such as "levels/Lv_12" or "TubeData",
// is the file <assets-dir>/<name>.json, or <name>.txt when there is no JSON file.
// Names that could leave the assets folder (absolute, "..", backslashes, empty parts)
// are refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class Resources {
 public:
  explicit Resources(std::filesystem::path assetsDir);

  // The resource's text, or nullopt when it is missing, unreadable or the name is refused.
  std::optional<std::string> Load(std::string_view name) const;

  // Whether `name` stays inside the assets folder.
  static bool IsSafeName(std::string_view name);

  const std::filesystem::path& AssetsDir() const { return _assetsDir; }

 private:
  std::filesystem::path _assetsDir;
};
