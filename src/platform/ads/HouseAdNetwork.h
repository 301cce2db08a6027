#pragma once
// The desktop advert network: house adverts (the game's own promotions, HouseAds.json)
// shown full-screen with a countdown and a close button, as a bottom banner strip, and as
// native adverts for the game's views. How it behaves (fill, latency, failures, paid
// value) comes from the catalogue's "network" member, can be replaced by the downloaded
// advert configuration and steered at run time; every draw uses the game's seeded
// generator, so a headless run with --seed is repeatable. Answers come on a later frame,
// from Pump(), on the main thread. The consent answer is kept in the preference store.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdCatalogue.h"

class KeyValueStore;
class Random;
class HouseFullScreenAd;
struct HouseConsentHandle;

class HouseAdNetwork : public AdNetwork {
 public:
  static constexpr const char* kConsentKey = "HouseAdConsent";  // 0 unknown, 1 granted, 2 refused

  // `consentRequired`: the player is where adverts need consent first (the window game;
  // headless runs ask for it with a steering command).
  HouseAdNetwork(HouseAdCatalogue catalogue, Random& rng, KeyValueStore& prefs, bool consentRequired);
  ~HouseAdNetwork() override;

  void UpdateConsentInfo(const ConsentRequestParameters& parameters, AdErrorCallback onDone) override;
  void LoadAndShowConsentFormIfRequired(AdErrorCallback onDismissed) override;
  void ShowPrivacyOptionsForm(AdErrorCallback onDismissed) override;
  bool CanRequestAds() const override;
  EConsentAnswer ConsentAnswer() const override;
  bool PersonalisedAdsAllowed() const override;

  void Initialize(std::function<void()> onDone) override;
  void SetRaiseAdEventsOnMainThread(bool) override {}  // everything is on the main thread already
  void SetMediationConsent(const std::string& adapter, bool consented) override;

  void LoadFullScreen(EAdKind kind, const std::string& adUnitId, const AdRequest& request,
                      FullScreenLoaded onLoaded) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size) override;
  AdSize AnchoredAdaptiveBannerSize(int width) const override;
  void LoadNative(const std::string& adUnitId, const AdRequest& request,
                  std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                  std::function<void(const AdError&)> onFailed) override;

  // Runs the answers that are due. Main thread, once per frame.
  void Pump(double realDelta_s);

  // Steering (driver commands, tests) and the downloaded configuration.
  HouseNetworkConfig& Behaviour() { return _catalogue.network; }
  void Configure(const nlohmann::json& network);
  void SetConsentRequired(bool required) { _consentRequired = required; }
  // Headless runs: no kind fills until a steering command asks, so scripts that do not
  // mean to see adverts never meet one.
  void ServeNothingUntilSteered();

  // Consent, requests and impressions so far, for the driver's dump.
  nlohmann::json Describe() const;

  // Used by the house views.
  bool IsShowingFullScreen() const { return _showing != nullptr; }
  void ShowFullScreen(const std::shared_ptr<HouseFullScreenAd>& ad);
  void OpenLink(const HouseAd& ad);
  void After(float delay_s, std::function<void()> call);
  void ReportPaid(EAdKind kind, const std::function<void(const AdValue&)>& onPaid);
  // Whether this load of `kind` answers with an advert (steering first, then the fill).
  bool DrawFill(EAdKind kind);
  const HouseAd& PickAdvert();

 private:
  struct Pending {
    double due_s = 0;
    uint64_t order = 0;
    std::function<void()> call;
  };
  struct Counts {
    int loads = 0;
    int filled = 0;
    int shows = 0;
    int paid = 0;
  };

  void ShowConsentForm(AdErrorCallback onDismissed);
  void RecordRequest(EAdKind kind);
  void FinishShowing();

  HouseAdCatalogue _catalogue;
  Random& _rng;
  KeyValueStore& _prefs;
  double _now_s = 0;
  uint64_t _nextOrder = 0;
  std::vector<Pending> _pending;
  std::shared_ptr<HouseFullScreenAd> _showing;
  std::shared_ptr<HouseConsentHandle> _consentForm;
  bool _consentRequired = true;
  bool _consentInfoUpdated = false;
  bool _initialized = false;
  bool _lastRequestPersonalised = false;
  std::vector<std::string> _mediationConsent;  // "adapter=true|false", in call order
  std::array<Counts, kAdKindCount> _counts{};
  int _taps = 0;
  std::string _lastLink;
};
