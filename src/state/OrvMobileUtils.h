#pragma once
// Framework helpers shared with the game: reachability, the UI-under-the-pointer test,
// shuffling, fetching a text with a packaged fallback, and the platform's name, paths
// and browser. Only the members the game and its framework use are here.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"

class OrvMobileUtils {
 public:
  // Whether the network is reachable by any means.
  static bool IsInternetAvailable();

  // Whether the mouse, or a touch that began this frame, is over a UI element, so that
  // the tap belongs to the interface and not to the board.
  static bool IsPointerOverGameObject();

  // Shuffles in place with the game's generator: while n > 1, draws k in [0, n), then
  // swaps elements k and n - 1 and decreases n.
  static void Shuffle(std::span<int32_t> list);

  // A routine for the owner to start: GETs `url` (no request when it is empty) and waits
  // frame by frame for the response; the body is the result unless the request failed.
  // An empty result falls back to the text resource named `textAssetDefault` (when not
  // empty). Then calls `action` (when given) with the result.
  static Routine AsyncGetDataFromUrl(std::string url, std::string textAssetDefault,
                                     std::function<void(const std::string&)> action);

  // "Android", "iOS", "Windows", "OSX" or "WebGL"; empty text on other platforms.
  static std::string GetPlatformName();
  // "jar:file://" + the application's data path (the packaged assets folder) + "!/assets".
  static std::string GetStreamingAssetsPath();
  // Opens the address in the browser; empty text does nothing.
  static void OpenURL(std::string_view url);
};
