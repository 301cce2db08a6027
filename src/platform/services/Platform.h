#pragma once
// The device the game runs on: its name, where the game keeps its data and finds its
// packaged assets, and opening web addresses in the user's browser.

#include <filesystem>
#include <string_view>

// Zero means default for every field.
struct PlatformDesc {
  std::filesystem::path dataDir{};    // default: $XDG_DATA_HOME/decant, else ~/.local/share/decant
  std::filesystem::path assetsDir{};  // default: "assets" in the working directory
  bool headless = false;            // headless runs only log the addresses they would open
};

class Platform {
 public:
  explicit Platform(PlatformDesc desc);

  // "Linux", "Windows", "OSX", "WebGL", "Android" or "iOS", as built.
  static std::string_view Name();
  static std::filesystem::path DefaultDataDir();
  // The assets an installed binary carries: share/decant beside the folder of the running
  // program (<prefix>/bin/decant finds <prefix>/share/decant); empty when there are none.
  static std::filesystem::path InstalledAssetsDir();

  const std::filesystem::path& DataDir() const { return _desc.dataDir; }
  const std::filesystem::path& AssetsDir() const { return _desc.assetsDir; }
  bool IsHeadless() const { return _desc.headless; }

  // Opens an http or https address with the desktop's handler (xdg-open, started
  // directly with the address as its one argument, never through a shell). Empty text
  // does nothing; other schemes are refused with a log line; headless only logs.
  void OpenURL(std::string_view url) const;

 private:
  PlatformDesc _desc;
};
