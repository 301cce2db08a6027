/*
 * Fills in the folders a run uses when its description leaves them empty, and passes web addresses
 * on to a browser. In a web build the page opens a new tab; elsewhere a child process runs
 * xdg-open. OpenURL does the checks on emptiness, scheme and headless mode before either opener is
 * reached, so the openers themselves check nothing.
 */
#include "platform/services/Platform.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/services/Log.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#endif

namespace {

bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

#if defined(__EMSCRIPTEN__)
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

void SpawnOpener(const std::string& url) { OpenInNewTab(url.c_str()); }
#else
// Starts the desktop's URL handler and reaps it in the background, so no zombie is left.
void SpawnOpener(const std::string& url) {
  // posix_spawnp takes its arguments as non-const char pointers, so both are writable local
  // copies, and a null pointer ends the list.
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warn("OpenURL: cannot start xdg-open (error %d)", error);
    return;
  }
  // The process id is captured by value because this function returns while the thread still
  // waits.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}
#endif

}  // namespace

Platform::Platform(PlatformDesc desc) : _desc(std::move(desc)) {
  if (_desc.dataDir.empty()) _desc.dataDir = DefaultDataDir();
  if (_desc.assetsDir.empty()) _desc.assetsDir = "assets";
}

std::string_view Platform::Name() {
#if defined(__EMSCRIPTEN__)
  return "WebGL";
#elif defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "OSX";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Linux";
#endif
}

std::filesystem::path Platform::DefaultDataDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative one such as "data" is passed over for HOME.
  // With neither usable, the result is a folder relative to the working directory.
  if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "decant";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local/share/decant";
  return "decant-data";
}

std::filesystem::path Platform::InstalledAssetsDir() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path assets = program.parent_path().parent_path() / "share" / "decant";
  // This one file marks the folder as holding assets. The error argument keeps a failing lookup
  // from throwing.
  if (!std::filesystem::is_regular_file(assets / "GameSettingScriptable.json", error)) return {};
  return assets;
}

void Platform::OpenURL(std::string_view url) const {
  if (url.empty()) return;
  // A string_view need not end in a zero byte, which the %s logging and the opener's c_str() rely
  // on.
  const std::string text(url);
  if (!IsWebAddress(url)) {
    Log::Warn("OpenURL refused (not an http or https address): %s", text.c_str());
    return;
  }
  if (_desc.headless) {
    Log::Info("OpenURL %s", text.c_str());
    return;
  }
  SpawnOpener(text);
}
