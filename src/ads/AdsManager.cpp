/*
 * Brings the advert configuration into force and keeps the banner placeholder sized. LoadAdConfig
 * starts a loader whose callback records the source, replaces adConfigData only if a configuration
 * came, and then runs InitAds in either case. InitAds hands the house network its section, if
 * there is one.
 */
#include "ads/AdsManager.h"

#include "ads/ZelkCoreManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

void AdsManager::Update() {
  const ZelkCoreManager* core = ZelkCoreManager::Instance();
  if (core && core->AdsBannerShape && core->AdsBannerShape->gameObject().activeInHierarchy())
    core->AdsBannerShape->sizeDelta = sizeAdsShape;
}

void AdsManager::LoadAdConfig(const ZelkConfigData& zelk) {
  Log::Info("AdsManager ZelkCoreManager_OnDownloadZelkConfigCompleted");
  if (!zelk.urlConfigAds.empty()) urlFileDataSetting = zelk.urlConfigAds;
  // Held as a member so that the loader outlives this call while its callback is pending; a second
  // announcement replaces it.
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
