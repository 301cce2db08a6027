// The multi-network manager's show side. No network adapter is present behind it in this
// game: every ready test answers false, a show request ends at once with the outcome a
// network that cannot show gives, and the manager's own event handlers write the
// analytics events of each ending.
#include <exception>

#include "ads/AdsManager.h"
#include "ads/ZelkCoreManager.h"
#include "ads/analytics/EventsManager.h"
#include "platform/engine/Screen.h"
#include "platform/services/Log.h"

namespace {

constexpr const char* kCannotShow = "can't show";

// Shared by the handlers below for their ending events. EventsManager must exist by the time an
// ending is reported.
void LogEnd(const char* name, AnalyticsParams params) {
  EventsManager::Instance()->LogEvent(name, std::move(params), true);
}

}  // namespace

// Matches by id, not by position in the table: 2 gives "AdMob", while 40 gives "None", just as 0
// does. The view points at static text and stays valid; callers copy it into a std::string before
// passing it to a %s format.
std::string_view AdNetworkName(int32_t network) {
  static constexpr std::pair<int32_t, std::string_view> kNames[] = {
      {0, "None"},     {1, "AdColony"},  {2, "AdMob"},         {3, "Chartboost"},        {4, "Heyzap"},
      {5, "UnityAds"}, {6, "Vungle"},    {7, "StartApp"},      {8, "WebView"},           {9, "ImageFromServer"},
      {10, "Applovin"}, {11, "Tapjoy"},  {12, "Fyber"},        {13, "Mopub"},            {14, "FacebookAudience"},
      {15, "Receptiv"}, {16, "IronSource"}, {17, "Appnext"}};
  for (const auto& [id, name] : kNames) {
    if (id == network) return name;
  }
  return "None";
}

// The events are static and outlive this object, while the handlers capture this. Each is
// therefore registered with this as its owner, which is what OnDestroy removes them by. An event
// added here needs its RemoveOwner line there.
void AdsManager::Start() {
  ZelkCoreManager::OnDownloadZelkConfigCompleted.Add(
      this, [this](const ZelkConfigData& config, bool) { LoadAdConfig(config); });
  OnRewardedAdCompleted.Add(this, [this](int32_t network, const std::string&, int32_t) { RewardCompleted(network); });
  OnRewardedAdSkiped.Add(this, [this](int32_t network) { RewardSkipped(network); });
  OnRewardedAdFailed.Add(this, [this](int32_t network, const std::string& error) { RewardFailed(network, error); });
  // The callback member is read when the event is raised, not when it is subscribed, so the one
  // set by the latest ShowRewardInterstitialAds is used.
  OnRewardInterstitialAdCompleted.Add(this, [this](int32_t network) { RiEnded(network, "completed", onRICompleted); });
  OnRewardInterstitialAdSkiped.Add(this, [this](int32_t network) { RiEnded(network, "skipped", onRISkiped); });
  OnRewardInterstitialAdFailed.Add(this, [this](int32_t network, const std::string&) { RiEnded(network, "failed", onRIFailed); });
  OnInterstitialAdClosed.Add(this, [this](int32_t network) { InterstitialClosed(network); });
  OnBannerAdLoad.Add(this, [this](int32_t) { BannerLoaded(); });
}

void AdsManager::OnDestroy() {
  SingletonMono<AdsManager>::OnDestroy();
  ZelkCoreManager::OnDownloadZelkConfigCompleted.RemoveOwner(this);
  OnRewardedAdCompleted.RemoveOwner(this);
  OnRewardedAdSkiped.RemoveOwner(this);
  OnRewardedAdFailed.RemoveOwner(this);
  OnRewardInterstitialAdCompleted.RemoveOwner(this);
  OnRewardInterstitialAdSkiped.RemoveOwner(this);
  OnRewardInterstitialAdFailed.RemoveOwner(this);
  OnInterstitialAdClosed.RemoveOwner(this);
  OnBannerAdLoad.RemoveOwner(this);
}

void AdsManager::SetOrder(AdNetworkOrder AdConfigData::*order, const AdNetworkOrder& networks) {
  // Without a configuration the new order is dropped, not remembered for later. Otherwise it
  // overwrites the configured list and stays until it is set again or another configuration is
  // loaded.
  if (adConfigData && !networks.empty()) (*adConfigData).*order = networks;
}

void AdsManager::SetOrderInterstitialAds(const AdNetworkOrder& networks) { SetOrder(&AdConfigData::interstitialAdsOrder, networks); }
void AdsManager::SetOrderRewardAds(const AdNetworkOrder& networks) { SetOrder(&AdConfigData::rewardAdOrder, networks); }
void AdsManager::SetOrderRewardInterstitialAds(const AdNetworkOrder& networks) {
  SetOrder(&AdConfigData::rewardInterstitalAdOrder, networks);
}
void AdsManager::SetOrderBannerAds(const AdNetworkOrder& networks) { SetOrder(&AdConfigData::bannerAdsOrder, networks); }

// True only when a configuration is present, which is why IsInterstitialAdsReady can read
// adConfigData without a further test once this has passed.
bool AdsManager::IsEnalbleAds() const { return adConfigData && adConfigData->isEnableAds; }

bool AdsManager::IsInterstitialAdsReady() const {
  Log::Info("@LOG_Zelk IsInterstitialAdsReady 0");
  if (!IsEnalbleAds()) {
    Log::Info("@LOG_Zelk IsInterstitialAdsReady remove ads");
    return false;
  }
  Log::Info("@LOG_Zelk IsInterstitialAdsReady 1");
  for (int32_t network : adConfigData->interstitialAdsOrder) {
    Log::Info("@LOG_Zelk IsInterstitialAdsReady 2 %s", std::string(AdNetworkName(network)).c_str());
    if (IsInterstitialAdReady(network)) return true;
  }
  return false;
}

// Stores the order and the close callback before trying to show. Every path that shows nothing, a
// caught exception included, ends in the callback with network 0. It is called directly and not
// through OnInterstitialAdClosed, so no ads_interstitial_close event is written for it.
bool AdsManager::ShowInterstitialAds(int32_t adsInterval, std::function<void(int32_t)> onClose,
                                     const std::string& /*locationId*/, const AdNetworkOrder& adNetworks) {
  SetOrderInterstitialAds(adNetworks);
  onInterstitialClose = std::move(onClose);
  try {
    // Zero or a negative interval leaves the configured one in place.
    if (adsInterval > 0 && adConfigData) adConfigData->timeIntervalInterstitial = adsInterval;
    Log::Info("@LOG_Zelk AdsManager.ShowInterstitialAds Start");
    // The readiness test comes first and includes the enable flag, so with adverts disabled no
    // network is asked to show.
    if (IsInterstitialAdsReady() && AnyNetwork(&AdConfigData::interstitialAdsOrder, &AdsManager::ShowInterstitialAd))
      return true;
  } catch (const std::exception& error) {
    Log::Info(std::string("@LOG_Zelk AdsManager.ShowInterstitialAds ex:") + error.what());
  }
  if (onInterstitialClose) onInterstitialClose(0);
  return false;
}

// Unlike the interstitial, a reward request does not consult the enable flag, and its failure is
// reported through the event: RewardFailed then runs onRewardFailed and writes the analytics. The
// callbacks are stored first so that the handler finds those of this request.
bool AdsManager::ShowRewardAds(std::function<void(int32_t)> onCompleted, std::function<void(int32_t)> onFailed,
                               std::function<void(int32_t)> onSkiped) {
  onRewardCompleted = std::move(onCompleted);
  onRewardFailed = std::move(onFailed);
  onRewardSkiped = std::move(onSkiped);
  try {
    if (AnyNetwork(&AdConfigData::rewardAdOrder, &AdsManager::ShowRewardAd)) return true;
    // Relies on the subscription made in Start; network 0 is written to analytics as "None".
    OnRewardedAdFailed.Invoke(0, kCannotShow);
  } catch (const std::exception& error) {
    Log::Info(std::string("AdsManager.ShowRewardAds ex:") + error.what());
  }
  return false;
}

// Same course as ShowRewardAds with its own callbacks and events. The error text is dropped on the
// way, as the handler in Start passes RiEnded only the status.
bool AdsManager::ShowRewardInterstitialAds(std::function<void(int32_t)> onCompleted,
                                           std::function<void(int32_t)> onFailed,
                                           std::function<void(int32_t)> onSkiped) {
  onRICompleted = std::move(onCompleted);
  onRIFailed = std::move(onFailed);
  onRISkiped = std::move(onSkiped);
  try {
    if (AnyNetwork(&AdConfigData::rewardInterstitalAdOrder, &AdsManager::ShowRewardInterstitialAd)) return true;
    OnRewardInterstitialAdFailed.Invoke(0, kCannotShow);
  } catch (const std::exception& error) {
    Log::Info(std::string("AdsManager.ShowRewardAds ex:") + error.what());
  }
  return false;
}

void AdsManager::HideBannerAds() {
  // Set even when no configuration is present, so that BannerLoaded does not bring up a banner
  // after a hide was requested.
  endShowBannerWhenStart = true;
  Log::Info("<color=red>HideBannerAds Start</color>");
  if (adConfigData) {
    for (int32_t network : adConfigData->bannerAdsOrder) HideBannerAd(network);
  }
}

// The order is replaced first, so that hiding and showing walk the same list. Banners are hidden
// before the new show, and the flag set here keeps a later BannerLoaded from starting another one.
bool AdsManager::ShowBannerAds(const AdNetworkOrder& adNetworks) {
  endShowBannerWhenStart = true;
  SetOrderBannerAds(adNetworks);
  HideBannerAds();
  Log::Info("<color=green>ShowBannerAds Start</color>");
  return AnyNetwork(&AdConfigData::bannerAdsOrder, &AdsManager::ShowBannerAd);
}

int AdsManager::GetBannerAdsWidth() { return Screen::width(); }

// Both limits are inclusive: 400 gives 32, 401 and 720 give 50, and 721 gives 90.
int AdsManager::GetBannerAdsHeight(int screenHeight) {
  if (screenHeight <= 400) return 32;
  if (screenHeight <= 720) return 50;
  return 90;
}

// The caller's callback runs before the analytics event, so an exception from it would leave the
// ending unlogged.
void AdsManager::RewardCompleted(int32_t network) {
  if (onRewardCompleted) onRewardCompleted(network);
  LogEnd("ads_reward_end", {{"ads_network", std::string(AdNetworkName(network))}, {"status", "completed"}});
}

void AdsManager::RewardSkipped(int32_t network) {
  if (onRewardSkiped) onRewardSkiped(network);
  LogEnd("ads_reward_end", {{"ads_network", std::string(AdNetworkName(network))}, {"status", "skipped"}});
}

void AdsManager::RewardFailed(int32_t network, const std::string& error) {
  if (onRewardFailed) onRewardFailed(network);
  // The only reward ending that carries an error parameter, such as the "can't show" sent by
  // ShowRewardAds.
  LogEnd("ads_reward_end",
         {{"ads_network", std::string(AdNetworkName(network))}, {"status", "failed"}, {"error", error}});
}

// Shared by the three reward-interstitial endings; the caller supplies the status word and the
// matching callback, which may be empty.
void AdsManager::RiEnded(int32_t network, const char* status, const std::function<void(int32_t)>& callback) {
  if (callback) callback(network);
  LogEnd("ads_reward_interstitital_end", {{"ads_network", std::string(AdNetworkName(network))}, {"status", status}});
}

void AdsManager::InterstitialClosed(int32_t network) {
  // Here the event is written before the callback, so the close is recorded ahead of whatever the
  // callback starts.
  LogEnd("ads_interstitial_close", {{"ads_network", std::string(AdNetworkName(network))}});
  if (onInterstitialClose) onInterstitialClose(network);
}

// Shows banners when the configuration asks for them and no hide was requested; no
// network raises the event in this game.
void AdsManager::BannerLoaded() {
  // The empty list makes SetOrder keep the configured banner order.
  if (adConfigData && adConfigData->isShowBannerAd && !endShowBannerWhenStart) ShowBannerAds({});
}
