#include "ads/AdsManager.h"

#include "ads/analytics/RemoteConfigManager.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

void AdsManager::Update() {
  if (_asked) return;
  const RemoteConfigManager* remote = RemoteConfigManager::Instance();
  if (!remote || !remote->keysGenerated) return;
  _asked = true;
  LoadAdConfig(remote->GetRemoteConfig<ZelkConfigData>("ZelkConfig", ZelkConfigData{}).value_or(ZelkConfigData{}));
}

void AdsManager::LoadAdConfig(const ZelkConfigData& zelk) {
  Log::Info("AdsManager ZelkCoreManager_OnDownloadZelkConfigCompleted");
  if (!zelk.urlConfigAds.empty()) urlFileDataSetting = zelk.urlConfigAds;
  _loader = std::make_unique<AdConfigLoader>(Services::Store2(), Services::Http(), fileAdConfigDefault);
  _loader->Load(urlFileDataSetting, zelk.versionAds, [this](const AdConfigResult& result) {
    configSource = result.source;
    if (result.config) adConfigData = result.config;
    InitAds();
  });
}

void AdsManager::InitAds() {
  Log::Info("AdsManager InitAds");
  if (!adConfigData || adConfigData->houseNetwork.is_null()) return;
  if (HouseAdNetwork* house = Services::HouseAds()) house->Configure(adConfigData->houseNetwork);
}
