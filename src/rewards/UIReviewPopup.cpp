/*
 * Builds and runs the star prompt. The builder subscribes it to the win popup's request, which
 * leads to ShowPopup; a star tap then stores the rating, lights the stars and queues the page
 * opening, while "Later" closes at once. `rating` is the state both handlers share: 0 means no
 * choice yet, and any other value locks them until the next showing.
 */
#include "rewards/UIReviewPopup.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "rewards/UIWinPopup.h"
#include "state/AudioManager.h"
#include "state/OrvMobileUtils.h"
#include "state/screens/ShellParts.h"

namespace {

constexpr float kPageAfterRating_s = 0.4f;  // real time: the lit stars are seen first
constexpr Color kLit{1.0f, 0.84f, 0.3f, 1};
constexpr Color kUnlit{0.78f, 0.8f, 0.88f, 1};

void PlayClick() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
}

}  // namespace

void UIReviewPopup::Start() {
  UIBasicPopup::Start();
  for (int i = 0; i < kStars; ++i)
    if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->onClick.Add(this, [this, i] { HandleStar_Click(i + 1); });
  if (laterBtn) laterBtn->onClick.Add(this, [this] { HandleLater_Click(); });
}

void UIReviewPopup::OnDestroy() { UIWinPopup::OnReviewRequested.RemoveOwner(this); }

void UIReviewPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  // A repeated request while shown must not clear a rating whose page is still about to open.
  if (IsShown()) return;
  rating = 0;
  LightStars(0);
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
}

void UIReviewPopup::HandleStar_Click(int count) {
  PlayClick();
  if (rating != 0) return;  // chosen already: the page opens once
  rating = count;
  LightStars(count);
  Invoke(kPageAfterRating_s, [this] {
    OrvMobileUtils::OpenURL(kProjectPage);
    HidePopup();
  }, ETimeKind::Real);
}

void UIReviewPopup::HandleLater_Click() {
  PlayClick();
  // After a star tap the queued step does the closing; hiding here first could drop that step and
  // the page with it.
  if (rating == 0) HidePopup();
}


void UIReviewPopup::LightStars(int count) {
  for (int i = 0; i < kStars; ++i) {
    Button* star = stars[static_cast<size_t>(i)];
    // `i` is 0-based: a count of 3 lights indexes 0, 1 and 2, and a count of 0 lights none.
    if (star && star->targetGraphic) star->targetGraphic->color = i < count ? kLit : kUnlit;
  }
}

UIReviewPopup* BuildReviewPopup(Transform& canvas) {
  using namespace shell;
  const PopupFrame frame = MakePopupFrame(canvas, "UIReviewPopup", "reviewPanel", "Enjoying decant?", {860, 720});
  Transform& panel = frame.panel->transform();
  auto* popup = frame.root->AddComponent<UIReviewPopup>();
  popup->scalePanel = &panel;
  MakeLabel(panel, "UIReviewPopup.message", "Tap a star to rate the game", 50, kInk, {0, 130}, {780, 80});
  for (int i = 0; i < UIReviewPopup::kStars; ++i) {
    // Index 2 is the middle of five, so x runs -300, -150, 0, 150, 300; at 140 wide the stars keep
    // gaps of 10.
    const float x = (static_cast<float>(i) - 2) * 150;
    popup->stars[static_cast<size_t>(i)] = MakeButton(panel, "UIReviewPopup.star" + std::to_string(i + 1), "star", "",
                                                      {0.5f, 0.5f}, {x, 0}, {140, 140});
  }
  popup->laterBtn = MakeButton(panel, "UIReviewPopup.laterBtn", "ui/button_blue", "", {0.5f, 0.5f}, {0, -200}, {400, 140});
  MakeLabel(popup->laterBtn->transform(), "UIReviewPopup.laterLabel", "Later", 60, Color::white(), {0, 6}, {360, 110});
  // OnDestroy removes the handler by this same owner. The weak token is tested before `popup` is
  // touched, as a raw pointer cannot tell that its object is gone.
  UIWinPopup::OnReviewRequested.Add(popup, [popup, alive = popup->AliveToken()] {
    if (!alive.expired()) popup->ShowPopup();
  });
  return popup;
}
