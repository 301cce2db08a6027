/*
 * Serves banner adverts as a strip on its own canvas. LoadAd numbers the request and leaves an
 * answer with the network; when that answer runs it draws the fill, replaces the strip, applies
 * the last Show or Hide and reports to the callbacks. The view, the waiting answers and the
 * strip's component meet in one shared state, which lets each notice that another has gone.
 */
#include "platform/ads/HouseBanner.h"

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseUiParts.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

// The view holds the lasting reference; waiting answers and the strip's component keep weak ones.
// `strip` is the whole canvas object, not the child named ".strip" inside it.
struct HouseBannerState {
  GameObject* strip = nullptr;
  bool hidden = false;
  bool destroyed = false;
  int loads = 0;
};

namespace {

constexpr int kSortingOrder = 900;  // above the game's screens, below a full-screen advert
const std::string kScreen = HouseBannerView::kName;

// Forgets the strip when the engine destroys it (a scene change never does; the end of
// the run does), so the view never touches a destroyed object.
class HouseBannerStrip : public Component {
 public:
  std::weak_ptr<HouseBannerState> state;

 protected:
  void OnDestroy() override {
    const std::shared_ptr<HouseBannerState> owner = state.lock();
    // On a reload the old canvas may be destroyed after the new one is stored. Without the
    // comparison its OnDestroy would clear the pointer to the new strip.
    if (owner && owner->strip == &gameObject()) owner->strip = nullptr;
  }
};

}  // namespace

namespace {

GameObject* BuildStrip(HouseAdNetwork& network, const HouseAd& ad, AdSize size,
                       const std::shared_ptr<HouseBannerState>& state) {
  using namespace house;
  GameObject* canvas = MakeOverlayCanvas("HouseBannerCanvas", kSortingOrder);
  canvas->AddComponent<HouseBannerStrip>()->state = state;
  const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
  // Divides by the canvas scale to get layout units: a height of 150 at scale 0.5 becomes 300
  // units. A scale of 0 or less counts as 1.
  const float height = static_cast<float>(size.height) / (scale > 0 ? scale : 1);
  GameObject* strip = MakeRect(canvas->transform(), kScreen + ".strip", {0.5f, 0}, {0, 0}, {1080, height});
  AddImage(*strip, "", kCard);
  Transform& root = strip->transform();
  const float side = height * 0.8f;
  if (ad.icon) {
    GameObject* icon = MakeRect(root, kScreen + ".icon", {0, 0.5f}, {36, 0}, {side, side});
    AddImage(*icon, ad.icon->sprite)->preserveAspect = true;
  }
  constexpr float kCtaWidth = 300;
  // The headline takes what the icon and the button leave. At a height of 150 the side is 120, the
  // text starts at 180 and gets 1080 - 180 - 300 - 60 = 540 units. The space is reserved even
  // without an icon.
  const float textLeft = side + 60;
  MakeLabel(root, kScreen + ".headline", ad.headline, height * 0.34f, Color::white(), {0, 0.5f}, {textLeft, 0},
            {1080 - textLeft - kCtaWidth - 60, height * 0.8f});
  Button* cta = MakeButton(root, kScreen + ".ctaBtn", "ui/button_green", ad.callToAction, "", {1, 0.5f},
                           {-20, 0}, {kCtaWidth, height * 0.7f});
  // The advert is copied into the handler, but the network is held by reference and must outlive
  // the strip.
  cta->onClick.Add([&network, ad] { network.OpenLink(ad); });
  MakeLabel(root, "AdTag", "Ad", height * 0.22f, kMint, {0, 1}, {40, -height * 0.16f}, {60, height * 0.3f});
  return canvas;
}

}  // namespace

HouseBannerView::HouseBannerView(HouseAdNetwork& network, AdSize size)
    : _network(network), _size(size), _state(std::make_shared<HouseBannerState>()) {}

HouseBannerView::~HouseBannerView() { Destroy(); }

void HouseBannerView::LoadAd(const AdRequest&) {
  // Only the newest load may answer. After two quick calls the first answer carries 1 while the
  // count is 2, so it is dropped without any callback.
  const int load = ++_state->loads;
  const float latency = _network.Behaviour().Of(EAdKind::Banner).latency_s;
  std::weak_ptr<HouseBannerState> weak = _state;
  _network.After(latency, [this, weak, load] {
    const std::shared_ptr<HouseBannerState> state = weak.lock();
    // `this` is a bare pointer that may dangle by now; a failed lock means the view is gone, so
    // nothing may touch a member before this test.
    if (!state || state->destroyed || load != state->loads) return;
    if (!_network.DrawFill(EAdKind::Banner)) {
      // A failed reload leaves the earlier strip standing.
      if (OnBannerAdLoadFailed) OnBannerAdLoadFailed({"No fill.", "house network: no banner to serve"});
      return;
    }
    // The leading :: picks the engine's function; inside the class the plain name finds the member
    // Destroy, which takes no argument.
    if (state->strip) ::Destroy(state->strip);
    state->strip = BuildStrip(_network, _network.PickAdvert(), _size, state);
    // A Hide made while the load was waiting still holds for the new strip.
    state->strip->SetActive(!state->hidden);
    if (OnBannerAdLoaded) OnBannerAdLoaded("house-banner-" + std::to_string(load));
    _network.ReportPaid(EAdKind::Banner, OnAdPaid);
  });
}

void HouseBannerView::Show() {
  _state->hidden = false;
  if (_state->strip) _state->strip->SetActive(true);
}

void HouseBannerView::Hide() {
  _state->hidden = true;
  if (_state->strip) _state->strip->SetActive(false);
}

void HouseBannerView::Destroy() {
  // The destructor calls this too, so a second call must do nothing. Setting the flag also cancels
  // answers still waiting.
  if (_state->destroyed) return;
  _state->destroyed = true;
  if (_state->strip) ::Destroy(_state->strip);
  _state->strip = nullptr;
}
