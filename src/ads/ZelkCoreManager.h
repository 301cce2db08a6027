#pragma once
// The framework core: at start it takes the framework configuration (`ZelkConfigData`,
// from the remote configuration's "ZelkConfig" value, or the scene's record when it is
// not to be read online), announces it to the multi-network manager with
// OnDownloadZelkConfigCompleted, and applies it to the application: the target frame
// rate, the screen kept on, the version label shown or hidden. It also owns the banner
// placeholder whose size the multi-network manager keeps each frame.
#include "ads/AdConfigData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/singletons/FlaggedSingleton.h"

class RectTransform;
class Text;

class ZelkCoreManager : public FlaggedSingleton<ZelkCoreManager> {
 public:
  // Raised once per run, on the main thread: the configuration in force, and whether it
  // was read from the remote configuration.
  static inline Event<const ZelkConfigData&, bool> OnDownloadZelkConfigCompleted;

  // Scene data.
  bool IsGetConfigOnline = true;
  ZelkConfigData configData;          // the configuration in force (the scene's until one is read)
  Text* versionText = nullptr;        // the version label
  RectTransform* AdsBannerShape = nullptr;  // the banner placeholder

  const ZelkConfigData& ConfigData() const { return configData; }
  bool IsApplied() const { return _applied; }

 protected:
  void Start() override;

 private:
  Routine AsyncDownloadZelkConfig();
  void ApplyConfig();

  bool _applied = false;
};
