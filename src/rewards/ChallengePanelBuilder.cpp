/*
 * Assembles the challenge list in code: a titled popup frame, a coin counter, an empty card area,
 * a page bar and a close button, with each control stored in the panel's or card's fields. Cards
 * are not built here at once; the panel receives a function that makes one when called. The
 * wallet's coin and the coin holder are made first, since every card is handed both of them.
 */
#include "rewards/ChallengePanelBuilder.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "rewards/UIChallengePanel.h"
#include "rewards/UIChallengePrefab.h"
#include "state/screens/ShellParts.h"
#include "state/screens/UICoinText.h"

namespace {

using namespace shell;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kPanelSize{1000, 1500};
constexpr Vector2 kPanelPosition{0, -70};  // below the coin counter at the top right
constexpr Vector2 kCardSize{290, 282};
constexpr int kColumns = 3;
// Centre-to-centre distance. Against a card of 290 x 282 it leaves gaps of 20 across and 18 down.
constexpr Vector2 kCardStep{310, 300};
// Height of the top row's centre above the panel's centre; later rows count down from it.
constexpr float kFirstRowY = 470;
constexpr Vector2 kCardButton{250, 96};
constexpr Color kGreyed{0.35f, 0.38f, 0.48f, 0.78f};

GameObject* MakeCoin(Transform& parent) {
  GameObject* coin = MakeRect(parent, "Coin", kCentre, {}, {44, 44});
  AddImage(*coin, "coin")->raycastTarget = false;
  return coin;
}

GameObject* Picture(Transform& parent, const std::string& name, const char* sprite, Vector2 position, Vector2 size) {
  GameObject* object = MakeRect(parent, name, kCentre, position, size);
  // Pictures ignore taps, so an icon lying on a button does not take the tap meant for the button.
  AddImage(*object, sprite)->raycastTarget = false;
  return object;
}

Button* CardButton(Transform& parent, const std::string& name, const char* sprite, const char* icon,
                   const char* label, Text** labelOut = nullptr) {
  Button* button = MakeButton(parent, name, sprite, "", kCentre, {}, kCardButton);
  Picture(button->transform(), "Icon", icon, {-72, 2}, {62, 62});
  // When the caller wants the label back, it is named after the card instead of the button:
  // "UIChallengePrefab[3].playCoinBtn" is cut at the dot and becomes
  // "UIChallengePrefab[3].playCoinTxt".
  Text* text = MakeLabel(button->transform(), labelOut ? name.substr(0, name.find('.')) + ".playCoinTxt" : "Label",
                         label, 44, Color::white(), {30, 4}, {150, 90});
  if (labelOut) *labelOut = text;
  return button;
}

// One card; its controls carry "UIChallengePrefab[i]." with i the card's 1-based place.
UIChallengePrefab* MakeCard(Transform& parent, int place, Transform& wallet, Transform& coinHolder) {
  const std::string prefix = "UIChallengePrefab[" + std::to_string(place) + "].";
  // Places are 1-based, so 1 is taken off before dividing. Place 5 gives column 1 and, with at
  // least two rows to a page, row 1, which puts the card at x = 0, y = 470 - 300 = 170. The row
  // wraps at the page size, so the first card of the next page is back in the top row.
  const int column = (place - 1) % kColumns;
  const int row = ((place - 1) / kColumns) % (UIChallengePanel::kCardsPerPage / kColumns);
  const Vector2 at{(column - 1) * kCardStep.x, kFirstRowY - row * kCardStep.y};
  GameObject* root = MakeRect(parent, "UIChallengePrefab[" + std::to_string(place) + "]", kCentre, at, kCardSize);
  // Cards of different pages share the same spots, so a card starts hidden and does not cover the
  // others.
  root->SetActive(false);
  AddImage(*root, "ui/frame")->type = EImageType::Sliced;
  auto* card = root->AddComponent<UIChallengePrefab>();
  Transform& t = root->transform();

  Picture(t, "Mystery", "ui/circle_purple", {0, 40}, {150, 150});
  Picture(t, "MysteryMark", "icon/question", {0, 40}, {100, 100});
  card->iconLock = Picture(t, prefix + "iconLock", "icon/lock", {62, -2}, {96, 96});
  card->iconUnlock = Picture(t, prefix + "iconUnlock", "icon/unlock", {62, -2}, {96, 96});
  GameObject* tick = Picture(t, prefix + "iconTick", "ui/circle_green", {95, 105}, {80, 80});
  // The check mark is a child of the tick's circle, so switching iconTick shows or hides both.
  Picture(tick->transform(), "Check", "icon/check", {}, {60, 60});
  card->iconTick = tick;

  GameObject* badge = Picture(t, "NumberBadge", "ui/circle_orange", {-100, 105}, {80, 80});
  card->numberTxt = MakeLabel(badge->transform(), prefix + "numberTxt", "1", 44, Color::white(), {0, 2}, {80, 70});

  // The three buttons below all sit at the centre of this holder, one on top of the other, so only
  // one of them should be active at a time.
  GameObject* buttons = MakeRect(t, prefix + "buttons", kCentre, {0, -92}, kCardButton);
  card->buttons = buttons;
  card->goBtn = CardButton(buttons->transform(), prefix + "goBtn", "ui/button_blue", "icon/play", "Go");
  card->playCoinBtn = CardButton(buttons->transform(), prefix + "playCoinBtn", "ui/button_green", "coin", "100",
                                 &card->playCoinTxt);
  card->playAdsBtn = CardButton(buttons->transform(), prefix + "playAdsBtn", "ui/button_orange", "icon/video", "Replay");
  // The search includes inactive objects because the card's root is already switched off. The
  // smaller type makes room for the longer word in the same 150-wide label.
  card->playAdsBtn->gameObject().GetComponentInChildren<Text>(true)->fontSize = 36;

  // Made after the buttons on purpose: later siblings are drawn on top and are hit first. The
  // level text comes later still, so it stays readable over the grey.
  GameObject* greyed = MakeStretched(t, prefix + "cardInActive");
  AddSliced(*greyed, "ui/panel", kGreyed);  // catches the taps of a locked card
  card->cardInActive = greyed;
  card->completeLevelTxt =
      MakeLabel(t, prefix + "completeLevelTxt", "Level 1", 44, Color::white(), {0, -92}, {270, 80});

  // The coins' path runs from the wallet's coin to this card's price label. Neither the wallet nor
  // the holder belongs to the card; all cards share them.
  card->startPos = &wallet;
  card->endPos = &card->playCoinTxt->transform();
  card->coinHolder = &coinHolder;
  card->coinIcon = PoolTemplate{.name = "ChallengeCoin", .make = MakeCoin};
  return card;
}

// The player's coins at the screen's top right, where the coin popup's reward lands.
Transform& MakeWallet(Transform& root, UIChallengePanel& panel) {
  // Anchored to the top right corner, so the negative offsets move the box inwards from the
  // screen's edges.
  GameObject* box = MakeRect(root, "UIChallengePanel.coinBox", {1, 1}, {-200, -110}, {300, 110});
  AddSliced(*box, "ui/button_blue")->raycastTarget = false;
  GameObject* coin = Picture(box->transform(), "Coin", "coin", {-100, 0}, {80, 80});
  Text* count = MakeLabel(box->transform(), "UIChallengePanel.coinText", "0", 54, Color::white(), {45, 0}, {200, 100});
  count->gameObject().AddComponent<UICoinText>()->_coinText = count;
  panel.coin_Btn = MakeButton(box->transform(), "UIChallengePanel.coin_Btn", "ui/circle_green", "icon/plus", {0, 0.5f},
                              {-60, 0}, {100, 100});
  // The coin picture is returned, not the box, because its transform is the point the cards use as
  // startPos.
  return coin->transform();
}

void MakePageBar(Transform& panel, UIChallengePanel& list) {
  // The bar's height is counted from the panel's centre: -1500 / 2 + 100 = -650, which is 100
  // above the bottom edge.
  const PageBar bar = shell::MakePageBar(panel, "UIChallengePanel", -kPanelSize.y / 2 + 100);
  list._prevPageBtn = bar.prev;
  list._nextPageBtn = bar.next;
  list._pageText = bar.text;
}

}  // namespace

UIChallengePanel* BuildChallengePanel(Transform& canvas) {
  const PopupFrame frame = MakePopupFrame(canvas, "UIChallengePanel", "panel", "Challenges", kPanelSize);
  auto* list = frame.root->AddComponent<UIChallengePanel>();
  list->scalePanel = &frame.panel->transform();
  frame.panel->GetComponent<RectTransform>()->anchoredPosition = kPanelPosition;
  // The wallet hangs from the root and not from the panel, so it does not scale along when
  // scalePanel does.
  Transform& wallet = MakeWallet(frame.root->transform(), *list);
  GameObject* cards = MakeStretched(frame.panel->transform(), "Cards");
  list->levelChallengeParent = &cards->transform();
  MakePageBar(frame.panel->transform(), *list);
  list->close = MakeCloseButton(frame.panel->transform(), "UIChallengePanel.close");
  // Added to the root after the panel and the wallet, so that coins placed in it are drawn over
  // both.
  GameObject* coinHolder = MakeStretched(frame.root->transform(), "CoinHolder");
  Transform* holder = &coinHolder->transform();
  Transform* walletCoin = &wallet;
  // This runs after the builder has returned, so it captures pointers by value. The place is the
  // current card count plus 1, so the first card gets 1; each card must be in levelChallenges
  // before the next is made, or two would share a name and a spot.
  list->levelChallengePrefab = [list, walletCoin, holder](Transform& parent) {
    return MakeCard(parent, static_cast<int>(list->levelChallenges.size()) + 1, *walletCoin, *holder);
  };
  return list;
}
