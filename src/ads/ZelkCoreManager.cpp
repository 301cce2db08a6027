/*
 * Waits a moment, settles which configuration record is in force, then announces and applies it.
 * The routine changes `configData` only when a remote value was read, so the scene's record is the
 * fallback on the other paths. Listeners are called before ApplyConfig, so on this first pass
 * IsApplied is still false while they run.
 */
#include "ads/ZelkCoreManager.h"

#include "ads/analytics/RemoteConfigManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/services/AppVersion.h"
#include "platform/services/Log.h"

namespace {

constexpr float kStartDelay_s = 1;

}  // namespace

void ZelkCoreManager::Start() {
  if (Instance() != this) return;
  StartRoutine(AsyncDownloadZelkConfig());
}

Routine ZelkCoreManager::AsyncDownloadZelkConfig() {
  co_await WaitForSeconds{kStartDelay_s};
  if (versionText) versionText->text = kAppVersion;
  if (IsGetConfigOnline) {
    // Also ends when there is no reader, which would otherwise hold the routine forever;
    // `keysGenerated` becomes true after a failed fetch too.
    co_await WaitUntil{[] {
      const RemoteConfigManager* remote = RemoteConfigManager::Instance();
      return !remote || remote->keysGenerated;
    }};
    const RemoteConfigManager* remote = RemoteConfigManager::Instance();
    const std::optional<ZelkConfigData> read =
        remote ? remote->GetRemoteConfig<ZelkConfigData>("ZelkConfig") : std::nullopt;
    if (read) configData = *read;
    OnDownloadZelkConfigCompleted.Invoke(configData, read.has_value());
  } else {
    Log::Info("ZelkCoreManager AsyncDownloadZelkConfig");
    OnDownloadZelkConfigCompleted.Invoke(configData, false);
  }
  ApplyConfig();
}

// The game's log stays on whatever `IsDebug` says: its warnings and the lines tools wait
// for are needed in every build.
void ZelkCoreManager::ApplyConfig() {
  if (versionText) versionText->gameObject().SetActive(configData.IsShowTextVersion);
  Application::SetTargetFrameRate(configData.TargetFrameRate);
  Application::SetKeepScreenOn(configData.IsNeverSleep);
  _applied = true;
}
