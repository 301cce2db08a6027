/*
 * Builds the full-screen advert and drives its timing from a single clock, the unscaled time added
 * up since it opened. Open stores the kind and its times before anything is built, because Build
 * and Refresh read them. Each frame Update first reports a reward that has come due, then lets
 * Refresh derive the close button, the countdown and the progress bar from the clock. Close ends
 * the screen and hands control back through onClosed.
 */
#include "platform/ads/HouseAdScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/HouseUiParts.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

namespace {

constexpr int kSortingOrder = 1000;  // above every screen and popup of the game
const std::string kScreen = HouseAdScreen::kName;

int SecondsLeft(float left_s) { return static_cast<int>(std::ceil(std::max(0.0f, left_s))); }

}  // namespace

HouseAdScreen* HouseAdScreen::Open(const HouseAd& ad, EAdKind kind, const HouseKindBehaviour& behaviour) {
  GameObject* canvas = house::MakeOverlayCanvas("HouseAdCanvas", kSortingOrder);
  auto* screen = canvas->AddComponent<HouseAdScreen>();
  screen->_kind = kind;
  screen->_duration_s = behaviour.duration_s;
  // A rewarded advert ignores closableAfter_s: its close button waits for the same moment as its
  // reward.
  screen->_closableAfter_s = kind == EAdKind::Rewarded ? behaviour.duration_s : behaviour.closableAfter_s;
  screen->Build(ad);
  // Sets the close button and the countdown before the first Update, which would otherwise leave
  // the button as Build made it. The callbacks are still empty here, so neither Build nor Refresh
  // may call them.
  screen->Refresh();
  return screen;
}

void HouseAdScreen::Build(const HouseAd& ad) {
  using namespace house;
  GameObject* panel = MakeStretched(transform(), kScreen + ".panel");
  AddImage(*panel, "", kNight);  // catches every tap: nothing behind the advert reacts
  Transform& root = panel->transform();

  GameObject* card = MakeRect(root, "Card", {0.5f, 0.5f}, {0, 40}, {960, 1500});
  AddImage(*card, "ui/panel", kCard)->type = EImageType::Sliced;
  if (!ad.images.empty()) {
    GameObject* picture = MakeRect(root, kScreen + ".image", {0.5f, 0.5f}, {0, 330}, {880, 820});
    Image* image = AddImage(*picture, ad.images.front().sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
  }
  if (ad.icon) {
    GameObject* icon = MakeRect(root, kScreen + ".icon", {0.5f, 0.5f}, {0, -200}, {200, 200});
    Image* image = AddImage(*icon, ad.icon->sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
  }
  MakeLabel(root, kScreen + ".headline", ad.headline, 70, Color::white(), {0.5f, 0.5f}, {0, -370}, {900, 100});
  MakeLabel(root, kScreen + ".body", ad.body, 40, kMuted, {0.5f, 0.5f}, {0, -460}, {900, 80})->bold = false;
  Button* cta = MakeButton(root, kScreen + ".ctaBtn", "ui/button_green", ad.callToAction, "", {0.5f, 0.5f},
                           {0, -600}, {620, 150});
  // onTapped is looked up at the press, not here, so the opener can set it after Open returns. A
  // tap leaves the screen open.
  cta->onClick.Add([this] {
    if (onTapped) onTapped();
  });

  GameObject* tag = MakeRect(root, "AdTag", {0, 1}, {100, -80}, {120, 64});
  AddImage(*tag, "ui/tag", kMint);
  MakeLabel(tag->transform(), "Label", "Ad", 40, Color::white(), {0.5f, 0.5f}, {}, {120, 64});

  _countdown = MakeLabel(root, kScreen + ".countdownText", "", 44, Color::white(), {1, 1}, {-190, -80}, {340, 90});
  _close = MakeButton(root, kScreen + ".closeBtn", "ui/circle_grey", "", "icon/close", {1, 1}, {-90, -90}, {130, 130});
  _close->cancel = true;  // Escape presses it once it shows
  _close->onClick.Add([this] { Close(); });

  // _progress stays null for the other kinds, so code that touches it must make this same test.
  if (_kind == EAdKind::Rewarded) {
    GameObject* track = MakeRect(root, "Track", {0.5f, 0}, {0, 80}, {960, 28});
    AddImage(*track, "ui/bar_bg")->type = EImageType::Sliced;
    GameObject* fill = MakeStretched(track->transform(), kScreen + ".progress");
    _progress = AddImage(*fill, "ui/bar_fill", kMint);
    _progress->type = EImageType::Filled;
    _progress->fillMethod = EFillMethod::Horizontal;
    _progress->SetFillAmount(0);
  }
}

void HouseAdScreen::Update() {
  _elapsed_s += Time::unscaledDeltaTime();
  // _earned limits the report to one. It comes before Refresh, so the frame that shows the close
  // button has already reported the reward.
  if (_kind == EAdKind::Rewarded && !_earned && _elapsed_s >= _duration_s) {
    _earned = true;
    if (onEarned) onEarned();
  }
  Refresh();
}

void HouseAdScreen::Refresh() {
  const bool closable = _elapsed_s >= _closableAfter_s;
  _close->gameObject().SetActive(closable);
  if (_kind == EAdKind::Rewarded) {
    _countdown->text = _earned ? "Reward earned" : "Reward in " + std::to_string(SecondsLeft(_duration_s - _elapsed_s));
    _countdown->gameObject().SetActive(!closable);
    // A duration of 0 shows a full bar instead of dividing by zero; 1.5 s of 5 s fills 0.3.
    _progress->SetFillAmount(_duration_s > 0 ? _elapsed_s / _duration_s : 1);
  } else {
    _countdown->text = std::to_string(SecondsLeft(_closableAfter_s - _elapsed_s));
    _countdown->gameObject().SetActive(!closable);
  }
}

void HouseAdScreen::Close() {
  // The callback moves to a local, so the call after Destroy needs no member of this object. The
  // explicit nullptr matters because a moved-from function may still hold a target, and a second
  // press must find none.
  std::function<void()> closed = std::move(onClosed);
  onClosed = nullptr;
  onEarned = nullptr;
  Destroy(&gameObject());
  if (closed) closed();
}
