#pragma once
// The advertising service as the advert controller needs it, by role: consent, start-up,
// a load call per advert kind, full-screen adverts that show and report closed, failed and
// paid, a banner view, a native-advert loader. Every event arrives on the main thread,
// from a later frame than the call that caused it. The desktop network serves house
// adverts (HouseAdNetwork.h); a real network implements the same interface.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameObject;

enum class EAdKind { AppOpen, Interstitial, Rewarded, Banner, Native };
inline constexpr int kAdKindCount = 5;

struct AdError {
  std::string message;
  std::string cause;  // empty when there is none
};

// A paid impression: the value in millionths of a currency unit.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct AdRequest {
  std::map<std::string, std::string> extras;  // network parameters, e.g. "collapsible"
};

struct ConsentRequestParameters {
  bool debugGeographyEea = false;             // answer as if the device were in the EEA
  std::vector<std::string> testDeviceHashedIds;
};

// The player's answer to the consent form, as stored.
enum class EConsentAnswer { Unknown, Granted, Refused };

using AdErrorCallback = std::function<void(const std::optional<AdError>&)>;

// A loaded app-open, interstitial or rewarded advert.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual EAdKind Kind() const = 0;
  // It may be shown now: loaded, not shown yet, and no other full-screen advert is up.
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;

  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnUserEarnedReward;  // rewarded adverts watched to their end
};

struct AdSize {
  int width = 0;   // screen pixels
  int height = 0;
};

// The banner strip at the bottom of the screen.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  std::function<void(const std::string& responseId)> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  std::function<void(const AdValue&)> OnAdPaid;
};

// A picture of a native advert: a named sprite and its size in pixels.
struct AdPicture {
  std::string sprite;
  int width = 0;
  int height = 0;
};

// A loaded native advert: its parts, drawn by the game's own views.
class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual std::string Headline() const = 0;
  virtual std::string Body() const = 0;
  virtual std::string CallToAction() const = 0;
  virtual double StarRating() const = 0;  // 0 or less when absent
  virtual std::string Price() const = 0;
  virtual std::optional<AdPicture> Icon() const = 0;
  virtual std::vector<AdPicture> Images() const = 0;
  // Taps on `object` count as taps on the advert.
  virtual void RegisterIconImageGameObject(GameObject& object) = 0;

  std::function<void(const AdValue&)> OnAdPaid;
};

using FullScreenLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error)>;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Consent: refresh what is known, then show the form when an answer is still needed.
  virtual void UpdateConsentInfo(const ConsentRequestParameters& parameters, AdErrorCallback onDone) = 0;
  virtual void LoadAndShowConsentFormIfRequired(AdErrorCallback onDismissed) = 0;
  // The form again, so the player can change the answer (from the settings).
  virtual void ShowPrivacyOptionsForm(AdErrorCallback onDismissed) = 0;
  virtual bool CanRequestAds() const = 0;
  virtual EConsentAnswer ConsentAnswer() const = 0;
  // Requests may use personal data: consent given, or not needed where the player is.
  virtual bool PersonalisedAdsAllowed() const = 0;

  virtual void Initialize(std::function<void()> onDone) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  // Tells one mediated network whether the player consented.
  virtual void SetMediationConsent(const std::string& adapter, bool consented) = 0;

  virtual void LoadFullScreen(EAdKind kind, const std::string& adUnitId, const AdRequest& request,
                              FullScreenLoaded onLoaded) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size) = 0;
  // The adaptive banner size for a portrait screen `width` pixels wide.
  virtual AdSize AnchoredAdaptiveBannerSize(int width) const = 0;
  virtual void LoadNative(const std::string& adUnitId, const AdRequest& request,
                          std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                          std::function<void(const AdError&)> onFailed) = 0;
};
