// The multi-network manager's per-network operations. A network adapter would answer
// here; none is present in this game, so every network is not ready and shows nothing.
#include "ads/AdsManager.h"
#include "platform/services/Log.h"

// Both arguments are member pointers: order picks which list of the configuration to walk, ask
// picks the question put to each network. With the order {2, 5}, network 2 is asked first and 5
// only if 2 answers false. A missing configuration or an empty list gives false.
bool AdsManager::AnyNetwork(AdNetworkOrder AdConfigData::*order, bool (AdsManager::*ask)(int32_t) const) const {
  if (!adConfigData) return false;
  for (int32_t network : (*adConfigData).*order)
    if ((this->*ask)(network)) return true;
  return false;
}

// Chosen by overload when ask is a non-const Show function. Here asking is also acting, so
// stopping at the first true means that at most one network shows an advert per call.
bool AdsManager::AnyNetwork(AdNetworkOrder AdConfigData::*order, bool (AdsManager::*ask)(int32_t)) {
  if (!adConfigData) return false;
  for (int32_t network : (*adConfigData).*order)
    if ((this->*ask)(network)) return true;
  return false;
}

bool AdsManager::IsRewardAdsReady() const { return AnyNetwork(&AdConfigData::rewardAdOrder, &AdsManager::IsRewardAdReady); }
bool AdsManager::IsRewardInterstitialAdsReady() const {
  return AnyNetwork(&AdConfigData::rewardInterstitalAdOrder, &AdsManager::IsRewardInterstitialAdReady);
}
bool AdsManager::IsVideoAdsReady() const { return AnyNetwork(&AdConfigData::videoAdsOrder, &AdsManager::IsVideoAdReady); }
bool AdsManager::IsBannerAdsReady() const { return AnyNetwork(&AdConfigData::bannerAdsOrder, &AdsManager::IsBannerAdReady); }
bool AdsManager::ShowVideoAds() { return AnyNetwork(&AdConfigData::videoAdsOrder, &AdsManager::ShowVideoAd); }

bool AdsManager::IsInterstitialAdReady(int32_t) const { return false; }
bool AdsManager::IsRewardAdReady(int32_t) const { return false; }
bool AdsManager::IsRewardInterstitialAdReady(int32_t) const { return false; }
bool AdsManager::IsVideoAdReady(int32_t) const { return false; }
bool AdsManager::IsBannerAdReady(int32_t) const { return false; }

// Answering false sends AnyNetwork on to the next network, so a walk logs one line for each entry
// of the order.
bool AdsManager::ShowInterstitialAd(int32_t network) {
  Log::Info("AdsManager.ShowInterstitialAd type:%s", std::string(AdNetworkName(network)).c_str());
  return false;
}

bool AdsManager::ShowRewardAd(int32_t) { return false; }
bool AdsManager::ShowRewardInterstitialAd(int32_t) { return false; }
bool AdsManager::ShowVideoAd(int32_t) { return false; }

bool AdsManager::ShowBannerAd(int32_t network) {
  Log::Info("AdsManager.ShowBannerAd type:%s", std::string(AdNetworkName(network)).c_str());
  return false;
}

// HideBannerAds ignores this answer and goes through the whole order regardless.
bool AdsManager::HideBannerAd(int32_t) { return false; }
bool AdsManager::DestroyBannerAd(int32_t) { return false; }
