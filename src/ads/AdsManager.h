#pragma once
// The framework's multi-network advert manager, as far as this game uses it: it loads the
// advert configuration (AdConfigLoader) once the remote configuration is in, from the
// address and version given under "ZelkConfig", and hands the house network the
// behaviour the configuration carries. The game's adverts are shown by AdsController.
#include <memory>
#include <optional>
#include <string>

#include "ads/AdConfigData.h"
#include "ads/AdConfigLoader.h"
#include "platform/singletons/SingletonMono.h"

class AdsManager : public SingletonMono<AdsManager> {
 public:
  std::optional<AdConfigData> adConfigData;  // the advert configuration in force
  std::string urlFileDataSetting;            // scene data: the default address (the packaged file)
  std::string fileAdConfigDefault;           // scene data: the packaged text
  EAdConfigSource configSource = EAdConfigSource::None;

  // Loads the configuration for `zelk` and applies it (InitAds) when it is in.
  void LoadAdConfig(const ZelkConfigData& zelk);
  void InitAds();

 protected:
  // Waits for the remote configuration, then loads the advert configuration once.
  void Update() override;

 private:
  std::unique_ptr<AdConfigLoader> _loader;
  bool _asked = false;
};
