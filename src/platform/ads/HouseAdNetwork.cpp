/*
 * Acts as an advert network inside the game by scheduling its answers on its own clock. Requests
 * queue a callback through After; Pump advances the time and runs what has fallen due, so those
 * answers wait until Pump is called. Loads draw against the fill share and pick a random advert,
 * while shows open a HouseAdScreen whose events are passed on to the advert's callbacks. A
 * full-screen load succeeds only once Initialize and UpdateConsentInfo have been answered and any
 * required consent answer is stored.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/ads/HouseAdScreen.h"
#include "platform/ads/HouseBanner.h"
#include "platform/ads/HouseConsentForm.h"
#include "platform/ads/HouseFullScreenAd.h"
#include "platform/ads/HouseNativeAd.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {

constexpr float kConsentInfoLatency_s = 0.2f;
constexpr float kInitializeLatency_s = 0.3f;

// The house advert used when the catalogue is empty, so the network still serves.
HouseAd FallbackAdvert() {
  HouseAd ad;
  ad.id = "decant";
  ad.headline = "decant";
  ad.body = "Pour, sort, relax.";
  ad.callToAction = "Play";
  ad.icon = AdPicture{"ui/logo", 256, 256};
  return ad;
}

// Compares rather than casts, so a stored number that matches neither answer counts as Unknown.
EConsentAnswer StoredAnswer(int32_t value) {
  if (value == static_cast<int32_t>(EConsentAnswer::Granted)) return EConsentAnswer::Granted;
  if (value == static_cast<int32_t>(EConsentAnswer::Refused)) return EConsentAnswer::Refused;
  return EConsentAnswer::Unknown;
}

}  // namespace

// The open consent form, forgotten when the form is gone.
struct HouseConsentHandle {
  HouseConsentForm* form = nullptr;
};

HouseAdNetwork::HouseAdNetwork(HouseAdCatalogue catalogue, Random& rng, KeyValueStore& prefs, bool consentRequired)
    : _catalogue(std::move(catalogue)), _rng(rng), _prefs(prefs), _consentRequired(consentRequired) {
  if (_catalogue.adverts.empty()) _catalogue.adverts.push_back(FallbackAdvert());
}

HouseAdNetwork::~HouseAdNetwork() = default;

// The debug geography only applies to listed test devices; this desktop is none of them,
// so where the player is comes from `_consentRequired`.
void HouseAdNetwork::UpdateConsentInfo(const ConsentRequestParameters&, AdErrorCallback onDone) {
  After(kConsentInfoLatency_s, [this, onDone = std::move(onDone)] {
    _consentInfoUpdated = true;
    if (onDone) onDone(std::nullopt);
  });
}

void HouseAdNetwork::LoadAndShowConsentFormIfRequired(AdErrorCallback onDismissed) {
  if (!_consentInfoUpdated) {
    After(0, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(AdError{"Consent information has not been updated.", ""});
    });
    return;
  }
  // With no question left to ask, success is still reported through the queue, so the caller gets
  // its callback on the next Pump and not inside this call.
  if (!_consentRequired || ConsentAnswer() != EConsentAnswer::Unknown) {
    After(0, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(std::nullopt);
    });
    return;
  }
  ShowConsentForm(std::move(onDismissed));
}

void HouseAdNetwork::ShowPrivacyOptionsForm(AdErrorCallback onDismissed) { ShowConsentForm(std::move(onDismissed)); }

void HouseAdNetwork::ShowConsentForm(AdErrorCallback onDismissed) {
  // Only an open form blocks a second one. A handle whose form went away without an answer holds
  // null and lets a new form open.
  if (_consentForm && _consentForm->form) {
    After(0, [onDismissed = std::move(onDismissed)] {
      if (onDismissed) onDismissed(AdError{"The consent form is already showing.", ""});
    });
    return;
  }
  _consentForm = std::make_shared<HouseConsentHandle>();
  _consentForm->form = HouseConsentForm::Open(ConsentAnswer());
  // The weak pointer lets a form outlive the handle: once the handle is reset or the network
  // destroyed, this callback does nothing.
  _consentForm->form->onGone = [weak = std::weak_ptr<HouseConsentHandle>(_consentForm)] {
    if (const std::shared_ptr<HouseConsentHandle> handle = weak.lock()) handle->form = nullptr;
  };
  _consentForm->form->onAnswer = [this, onDismissed = std::move(onDismissed)](EConsentAnswer answer) {
    // Cleared before onDismissed runs, so that callback can already open the form again.
    _consentForm.reset();
    _prefs.SetInt(kConsentKey, static_cast<int32_t>(answer));
    Log::Info("house adverts: consent %s", answer == EConsentAnswer::Granted ? "granted" : "refused");
    if (onDismissed) onDismissed(std::nullopt);
  };
}

// A refusal counts as an answer too: adverts may then be requested, but PersonalisedAdsAllowed
// returns false.
bool HouseAdNetwork::CanRequestAds() const {
  return _consentInfoUpdated && (!_consentRequired || ConsentAnswer() != EConsentAnswer::Unknown);
}

// A stored refusal wins even where consent is not required; without an answer, the result follows
// `_consentRequired`.
bool HouseAdNetwork::PersonalisedAdsAllowed() const {
  const EConsentAnswer answer = ConsentAnswer();
  return answer == EConsentAnswer::Granted || (!_consentRequired && answer == EConsentAnswer::Unknown);
}

EConsentAnswer HouseAdNetwork::ConsentAnswer() const { return StoredAnswer(_prefs.GetInt(kConsentKey, 0)); }

void HouseAdNetwork::Initialize(std::function<void()> onDone) {
  After(kInitializeLatency_s, [this, onDone = std::move(onDone)] {
    _initialized = true;
    if (onDone) onDone();
  });
}

void HouseAdNetwork::SetMediationConsent(const std::string& adapter, bool consented) {
  _mediationConsent.push_back(adapter + "=" + (consented ? "true" : "false"));
}

// Runs at the call itself, so `loads` also counts requests that later go unfilled.
void HouseAdNetwork::RecordRequest(EAdKind kind) {
  ++_counts[static_cast<size_t>(kind)].loads;
  _lastRequestPersonalised = PersonalisedAdsAllowed();
}

// A forced failure is used up first and takes no random number: failNextLoads 2 fails the next two
// draws whatever the fill. The strict comparison means a fill of 0 never succeeds.
bool HouseAdNetwork::DrawFill(EAdKind kind) {
  HouseKindBehaviour& behaviour = _catalogue.network.Of(kind);
  if (behaviour.failNextLoads > 0) {
    --behaviour.failNextLoads;
    return false;
  }
  const bool filled = _rng.Range(0.0f, 1.0f) < behaviour.fill;
  if (filled) ++_counts[static_cast<size_t>(kind)].filled;
  return filled;
}

// The constructor puts a fallback into an empty catalogue, so there is at least one advert to pick
// from.
const HouseAd& HouseAdNetwork::PickAdvert() {
  const auto count = static_cast<int32_t>(_catalogue.adverts.size());
  return _catalogue.adverts[static_cast<size_t>(_rng.Range(0, count))];
}

void HouseAdNetwork::LoadFullScreen(EAdKind kind, const std::string&, const AdRequest&, FullScreenLoaded onLoaded) {
  RecordRequest(kind);
  // The latency is fixed at the call, but start-up, consent and fill are judged when the answer
  // falls due, so changes made in between still count.
  After(_catalogue.network.Of(kind).latency_s, [this, kind, onLoaded = std::move(onLoaded)] {
    if (!_initialized || !CanRequestAds()) {
      onLoaded(nullptr, AdError{"The advert network is not started.", ""});
      return;
    }
    // Drawn only after the start-up check, so a load refused there does not use up a forced
    // failure.
    if (!DrawFill(kind)) {
      onLoaded(nullptr, AdError{"No fill.", "house network: no advert to serve"});
      return;
    }
    onLoaded(std::make_shared<HouseFullScreenAd>(*this, kind, PickAdvert()), std::nullopt);
  });
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string&, AdSize size) {
  RecordRequest(EAdKind::Banner);
  return std::make_unique<HouseBannerView>(*this, size);
}

AdSize HouseAdNetwork::AnchoredAdaptiveBannerSize(int width) const {
  // About 15 % of the width, within the usual 50..90 of a phone's banner at 1x.
  const int height = std::clamp(width * 15 / 100, 50, 160);
  return {width, height};
}

void HouseAdNetwork::LoadNative(const std::string&, const AdRequest&,
                                std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                                std::function<void(const AdError&)> onFailed) {
  RecordRequest(EAdKind::Native);
  After(_catalogue.network.Of(EAdKind::Native).latency_s,
        [this, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
          if (!_initialized || !DrawFill(EAdKind::Native)) {
            if (onFailed) onFailed(AdError{"No fill.", "house network: no native advert to serve"});
            return;
          }
          if (onLoaded) onLoaded(std::make_shared<HouseNativeAd>(*this, PickAdvert()));
        });
}

void HouseAdNetwork::ShowFullScreen(const std::shared_ptr<HouseFullScreenAd>& ad) {
  HouseKindBehaviour& behaviour = _catalogue.network.Of(ad->Kind());
  // Drawn even when a failure is forced, and a forced failure is spent even if this draw has
  // already failed the show.
  bool fails = _rng.Range(0.0f, 1.0f) < behaviour.showFail;
  if (behaviour.failNextShows > 0) {
    --behaviour.failNextShows;
    fails = true;
  }
  if (fails) {
    After(0, [ad] {
      if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed({"The advert could not be shown.", ""});
    });
    return;
  }
  ++_counts[static_cast<size_t>(ad->Kind())].shows;
  _showing = ad;
  HouseAdScreen* screen = HouseAdScreen::Open(ad->Advert(), ad->Kind(), behaviour);
  screen->onEarned = [ad] {
    if (ad->OnUserEarnedReward) ad->OnUserEarnedReward();
  };
  screen->onTapped = [this, ad] { OpenLink(ad->Advert()); };
  screen->onClosed = [this] { FinishShowing(); };
  ReportPaid(ad->Kind(), ad->OnAdPaid);
}

void HouseAdNetwork::FinishShowing() {
  // The advert is moved out before its callback runs, so a handler that shows another advert at
  // once does not have its `_showing` cleared afterwards. The local keeps the closed advert alive
  // until the handler returns.
  const std::shared_ptr<HouseFullScreenAd> ad = std::move(_showing);
  _showing.reset();
  if (ad && ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
}

// The handler and the value are copied into the queued call, so later changes to the advert or the
// configuration do not alter this report. An impression worth 0 is neither counted nor reported.
void HouseAdNetwork::ReportPaid(EAdKind kind, const std::function<void(const AdValue&)>& onPaid) {
  const int64_t micros = _catalogue.network.Of(kind).paidMicros;
  if (micros <= 0) return;
  ++_counts[static_cast<size_t>(kind)].paid;
  After(0, [onPaid, value = AdValue{micros, _catalogue.network.currency}] {
    if (onPaid) onPaid(value);
  });
}

void HouseAdNetwork::OpenLink(const HouseAd& ad) {
  ++_taps;
  _lastLink = ad.link;
  Log::Info("house adverts: tapped %s (%s)", ad.id.c_str(), ad.link.c_str());
}

// A delay of 0 is due at once but still waits for the next Pump. The order number separates calls
// with equal due times.
void HouseAdNetwork::After(float delay_s, std::function<void()> call) {
  _pending.push_back({_now_s + delay_s, _nextOrder++, std::move(call)});
}

void HouseAdNetwork::Pump(double realDelta_s) {
  _now_s += realDelta_s;
  // Due calls leave the queue before any of them runs, because a callback may call After and grow
  // `_pending` during the loop. Whatever it adds waits for the next Pump.
  std::vector<Pending> due;
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->due_s <= _now_s) {
      due.push_back(std::move(*it));
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  // One long step can make several calls due together, and they run by due time: queued at 1.0 s,
  // delays of 0.5 and 0.2 fall due at 1.5 and 1.2, so the second runs first.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due_s != b.due_s ? a.due_s < b.due_s : a.order < b.order;
  });
  for (Pending& call : due) call.call();
}

// Only the fill is zeroed: loads still answer after their latency, with an error, until the fill
// is raised again, for example through Configure.
void HouseAdNetwork::ServeNothingUntilSteered() {
  for (HouseKindBehaviour& kind : _catalogue.network.kinds) kind.fill = 0;
}

void HouseAdNetwork::Configure(const nlohmann::json& network) { ReadHouseNetworkConfig(network, _catalogue.network); }

nlohmann::json HouseAdNetwork::Describe() const {
  const char* consent = "unknown";
  if (ConsentAnswer() == EConsentAnswer::Granted) consent = "granted";
  if (ConsentAnswer() == EConsentAnswer::Refused) consent = "refused";
  nlohmann::json kinds = nlohmann::json::object();
  for (size_t i = 0; i < _counts.size(); ++i) {
    const Counts& counts = _counts[i];
    const HouseKindBehaviour& behaviour = _catalogue.network.kinds[i];
    kinds[std::string(AdKindName(static_cast<EAdKind>(i)))] = {
        {"loads", counts.loads}, {"filled", counts.filled}, {"shows", counts.shows}, {"paid", counts.paid},
        {"fill", behaviour.fill}, {"failNextLoads", behaviour.failNextLoads},
        {"failNextShows", behaviour.failNextShows}};
  }
  // `personalised` is what was allowed when the last request was made, whereas `consent` is read
  // from the preferences now, so the two can differ.
  return {{"network", "house"},
          {"consent", consent},
          {"consentRequired", _consentRequired},
          {"consentFormShowing", _consentForm != nullptr && _consentForm->form != nullptr},
          {"initialized", _initialized},
          {"personalised", _lastRequestPersonalised},
          {"mediationConsent", _mediationConsent},
          {"showing", _showing ? std::string(AdKindName(_showing->Kind())) : std::string()},
          {"kinds", kinds},
          {"taps", _taps},
          {"lastLink", _lastLink}};
}
