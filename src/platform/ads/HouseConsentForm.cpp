/*
 * Shows the consent question on its own canvas and reports one answer. Open builds the form for
 * the current answer and returns it, so that the caller can set onAnswer and onGone. Either button
 * goes through Answer, which gives up the canvas and then calls onAnswer; onGone follows from the
 * component's destruction and not from the choice.
 */
#include "platform/ads/HouseConsentForm.h"

#include "platform/ads/HouseUiParts.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace {

constexpr int kSortingOrder = 1100;  // above everything, adverts included
const std::string kScreen = HouseConsentForm::kName;

constexpr const char* kBody =
    "decant is free because it shows adverts.\n"
    "With your consent, our advert partners may use\n"
    "data from this device to pick adverts that suit you.\n"
    "Without it you still see adverts, only not\n"
    "personalised ones. Either way the game is the same.";

// Tells a returning player what is in force. Unknown leaves the switch and gets the general line
// below, as would a value outside the enum.
std::string CurrentText(EConsentAnswer current) {
  switch (current) {
    case EConsentAnswer::Granted: return "Now: personalised adverts";
    case EConsentAnswer::Refused: return "Now: adverts not personalised";
    case EConsentAnswer::Unknown: break;
  }
  return "You can change this later in Settings.";
}

}  // namespace

HouseConsentForm* HouseConsentForm::Open(EConsentAnswer current) {
  GameObject* canvas = house::MakeOverlayCanvas("HouseConsentCanvas", kSortingOrder);
  auto* form = canvas->AddComponent<HouseConsentForm>();
  form->Build(current);
  return form;
}

void HouseConsentForm::Build(EConsentAnswer current) {
  using namespace house;
  GameObject* dim = MakeStretched(transform(), kScreen + ".panel");
  // The dimmed image stretches over the whole canvas and, as a raycast target, keeps taps from the
  // screens behind. It has no handler, so a tap beside the card does not count as an answer.
  AddImage(*dim, "", Color{0, 0, 0, 0.72f});
  GameObject* card = MakeRect(dim->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {960, 1240});
  AddImage(*card, "ui/panel", kCard)->type = EImageType::Sliced;
  Transform& root = card->transform();
  GameObject* badge = MakeRect(root, "Badge", {0.5f, 1}, {0, -130}, {170, 170});
  AddImage(*badge, "ui/circle_blue");
  GameObject* icon = MakeRect(badge->transform(), "Icon", {0.5f, 0.5f}, {}, {100, 100});
  AddImage(*icon, "icon/question")->raycastTarget = false;
  MakeLabel(root, kScreen + ".title", "Your privacy", 76, Color::white(), {0.5f, 1}, {0, -290}, {860, 110});
  MakeLabel(root, kScreen + ".body", kBody, 40, kMuted, {0.5f, 0.5f}, {0, 80}, {860, 300})->bold = false;
  MakeLabel(root, kScreen + ".current", CurrentText(current), 36, kMint, {0.5f, 0.5f}, {0, -140}, {860, 60});
  Button* agree = MakeButton(root, kScreen + ".agreeBtn", "ui/button_green", "Personalise adverts", "",
                             {0.5f, 0}, {0, 300}, {760, 140});
  // Capturing `this` works because the button is a descendant of the canvas object that carries
  // this form, so they are destroyed together.
  agree->onClick.Add([this] { Answer(EConsentAnswer::Granted); });
  Button* refuse = MakeButton(root, kScreen + ".refuseBtn", "ui/button_blue", "Don't personalise", "",
                              {0.5f, 0}, {0, 130}, {760, 140});
  refuse->onClick.Add([this] { Answer(EConsentAnswer::Refused); });
}

void HouseConsentForm::Answer(EConsentAnswer answer) {
  // Taking the callback out first keeps it usable after Destroy and leaves nothing for a second
  // press to call, so one form gives at most one answer. onGone stays set because OnDestroy still
  // needs it.
  std::function<void(EConsentAnswer)> done = std::move(onAnswer);
  onAnswer = nullptr;
  Destroy(&gameObject());
  // Runs last, so a callback that opens another screen finds this form already given up.
  if (done) done(answer);
}
