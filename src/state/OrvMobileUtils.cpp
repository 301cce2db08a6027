/*
 * Static helpers that forward to the platform services and the input system, holding no state of
 * their own. The fetch is the one that spans frames: it runs as a routine and reports through its
 * callback.
 */
#include "state/OrvMobileUtils.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/services/Services.h"

bool OrvMobileUtils::IsInternetAvailable() { return Services::Net().IsReachable(); }

bool OrvMobileUtils::IsPointerOverGameObject() {
  if (EventSystem::IsPointerOverGameObject()) return true;
  for (const Touch& touch : Input::touches()) {
    if (touch.phase == ETouchPhase::Began && EventSystem::IsPointerOverGameObject(touch.fingerId)) return true;
  }
  return false;
}

void OrvMobileUtils::Shuffle(std::span<int32_t> list) {
  Random& rng = Services::Rng();
  auto n = static_cast<int32_t>(list.size());
  while (n > 1) {
    // With four elements, k comes from 0..3, then 0..2, then 0..1. Shorter lists draw nothing,
    // leaving the generator untouched.
    const int32_t k = rng.Range(0, n);
    --n;
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
  }
}

// The parameters are taken by value because the routine outlives the call that made it; references
// could dangle across the waits.
Routine OrvMobileUtils::AsyncGetDataFromUrl(std::string url, std::string textAssetDefault,
                                            std::function<void(const std::string&)> action) {
  std::string result;
  if (!url.empty()) {
    const std::shared_ptr<const HttpResponse> response = Services::Http().Get(std::move(url));
    while (!response->done) co_await NextFrame{};
    if (response->error.empty()) result = response->body;
  }
  // A successful response with an empty body also ends up here.
  if (result.empty() && !textAssetDefault.empty()) {
    result = Services::Assets().Load(textAssetDefault).value_or("");
  }
  // Runs after a failure too, so the callback must cope with empty text.
  if (action) action(result);
}

std::string OrvMobileUtils::GetPlatformName() {
  const std::string_view name = Platform::Name();
  for (std::string_view known : {"Android", "iOS", "Windows", "OSX", "WebGL"}) {
    if (name == known) return std::string(name);
  }
  return {};
}

std::string OrvMobileUtils::GetStreamingAssetsPath() {
  const std::filesystem::path dataPath = std::filesystem::absolute(Services::Device().AssetsDir());
  return "jar:file://" + dataPath.lexically_normal().string() + "!/assets";
}

void OrvMobileUtils::OpenURL(std::string_view url) { Services::Device().OpenURL(url); }
