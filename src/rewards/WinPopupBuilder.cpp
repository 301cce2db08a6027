// The win popup's scene: backdrop, stars, reward badge, the three bars, the choice
// buttons, the coin counter and the parent of the flying coins, in canvas units of the
// 1080 x 1920 layout.
#include "rewards/WinPopupBuilder.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Text.h"
#include "puzzle/LevelManager.h"
#include "rewards/UIWinPopup.h"
#include "rewards/WinStarClips.h"
#include "state/screens/ShellParts.h"

namespace {

// Centre-anchored, so the positions in this builder are offsets from the middle of the parent,
// with y growing upward.
GameObject* Rect(Transform& parent, std::string name, Vector2 position, Vector2 size) {
  return shell::MakeRect(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

constexpr Color kDim{0.03f, 0.04f, 0.12f, 0.78f};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
constexpr int kCanvasOrder = 50;  // above the gameplay screen, below the shared popups

Image* Decor(Transform& parent, std::string name, std::string sprite, Vector2 position, Vector2 size,
             Color color = Color::white()) {
  Image* image = shell::AddImage(*Rect(parent, std::move(name), position, size), std::move(sprite), color);
  // Decoration takes no taps, so a picture lying on a button, such as the coin on the advert
  // button, does not catch the tap meant for it.
  image->raycastTarget = false;
  return image;
}

// The pool calls this through coinPrefabs.make whenever it needs a new coin, so it must build a
// complete coin under whatever parent it is given.
GameObject* MakeCoin(Transform& parent) {
  GameObject* coin = Rect(parent, "Coin", {}, {44, 44});
  shell::AddImage(*coin, "coin")->raycastTarget = false;
  return coin;
}

// One bar: track, horizontally filled picture and caption on top.
Image* Bar(Transform& parent, Vector2 position, Vector2 size, Text*& caption, const std::string& textName) {
  GameObject* track = Rect(parent, "Track", position, size);
  shell::AddSliced(*track, "ui/bar_bg")->raycastTarget = false;
  Image* fill = shell::AddImage(*shell::MakeStretched(track->transform(), "Fill"), "ui/bar_fill");
  fill->raycastTarget = false;
  fill->type = EImageType::Filled;
  fill->fillMethod = EFillMethod::Horizontal;
  fill->SetFillAmount(0);
  // Handed back through the reference parameter, while the fill is the return value. The text
  // stays empty until a Load function of the popup writes it.
  caption = shell::MakeLabel(track->transform(), textName, "", 40, Color::white(), {}, size);
  caption->outlineWidth = shell::kBarCaptionOutline;
  caption->outlineColor = shell::kInk;
  return fill;
}

void BuildStars(UIWinPopup& popup, Transform& root) {
  GameObject* stars = Rect(root, "UIWinPopup._skeletonStar", {0, 470}, {800, 300});
  // Added before the stars so that the rays lie behind them. At 900 x 900 they reach well beyond
  // the 800 x 300 star area.
  Decor(stars->transform(), "Rays", "ui/rays", {0, 0}, {900, 900}, kGold.WithAlpha(0.45f));
  for (const WinStarPlace& star : WinStarPlaces()) Decor(stars->transform(), star.name, "star", star.position, star.size);
  popup._skeletonStar = stars->AddComponent<SkeletonAnimation>();
  popup._skeletonStar->AddClip(MakeWinStarStartClip());
  popup._skeletonStar->AddClip(MakeWinStarIdleClip());
}

void BuildBadge(UIWinPopup& popup, Transform& root) {
  GameObject* badge = Rect(root, "UIWinPopup._getCoinFirst", {0, 200}, {380, 130});
  shell::AddSliced(*badge, "ui/panel", shell::kInk.WithAlpha(0.85f))->raycastTarget = false;
  Decor(badge->transform(), "Coin", "coin", {-110, 0}, {90, 90});
  popup.rewardCoin = shell::MakeLabel(badge->transform(), "UIWinPopup.rewardCoin", "", 64, kGold, {50, 0}, {220, 110});
  popup._getCoinFirst = badge;
  badge->SetActive(false);
  // The coins' starting point sits at the badge's centre but hangs on the root, not on the badge.
  // PayCoins hides the badge just before the coins fly, and the start point must stay active and
  // in place.
  popup.startPos = &Rect(root, "StartPos", {0, 200}, {10, 10})->transform();
}

GameObject* LevelBarRow(Transform& holder, const char* name, Vector2 position, Image*& fill,
                        Text*& caption, const char* textName, Image*& icon) {
  GameObject* row = Rect(holder, name, position, {860, 120});
  // The sprite stays empty here because LoadLevelBar picks it from the target item. In the 860
  // wide row the icon covers x -385 to -315 and the track -260 to 380, which leaves a gap of 55
  // between them.
  icon = Decor(row->transform(), "Icon", "", {-350, 0}, {70, 110});
  fill = Bar(row->transform(), {60, 0}, {640, 56}, caption, textName);
  // Rows start hidden, so whoever shows the bars must also activate each row that has a target.
  row->SetActive(false);
  return row;
}

void BuildBars(UIWinPopup& popup, Transform& root) {
  GameObject* holder = Rect(root, "UIWinPopup.progressHolder", {0, -170}, {940, 470});
  shell::AddSliced(*holder, "ui/panel", Color{0.98f, 0.97f, 1.0f, 0.96f})->raycastTarget = false;
  // The panel starts at zero scale as well as inactive, so activating it is not enough: its scale
  // must be raised too before anything in it can be seen.
  holder->transform().SetLocalScale({0, 0, 0});
  Transform& bars = holder->transform();
  popup._progressTube = LevelBarRow(bars, "UIWinPopup._progressTube", {0, 140}, popup._tubeProgressFill,
                                    popup._tubeProgressText, "UIWinPopup._tubeProgressText", popup._iconTubeReward);
  popup._progressBG = LevelBarRow(bars, "UIWinPopup._progressBG", {0, 0}, popup._themeProgressFill,
                                  popup._themeProgressText, "UIWinPopup._themeProgressText", popup._iconBGReward);
  // The chest row itself stays active, unlike the two rows above; only its glow and button start
  // hidden. The three rows stand 140 apart and the lowest ends at y -205, inside the panel's half
  // height of 235.
  GameObject* chestRow = Rect(bars, "ChestRow", {0, -140}, {860, 130});
  // Made before the chest button, so it lies behind it: 220 around a 130 wide chest leaves a rim
  // of 45 on each side. LoadProgressChest turns it on when the chest is reached and ResetChest
  // turns it off.
  popup.bgWin = &Decor(chestRow->transform(), "UIWinPopup.bgWin", "ui/glow", {-350, 0}, {220, 220}, kGold)->gameObject();
  popup.bgWin->SetActive(false);
  popup._chestBtn = shell::MakeButton(chestRow->transform(), "UIWinPopup._chestBtn", "chest", "", {0.5f, 0.5f}, {-350, 0}, {130, 130});
  popup._chestBtn->gameObject().SetActive(false);
  popup._chestProgressFill = Bar(chestRow->transform(), {60, 0}, {640, 56}, popup._chestProgressText,
                                 "UIWinPopup._chestProgressText");
  holder->SetActive(false);
  popup.progressHolder = &holder->transform();
}

void BuildChoiceButtons(UIWinPopup& popup, Transform& root) {
  // This button and the advert button below share the same centre, so only one of them may be
  // shown at a time. Both start hidden, and PayCoins hides both once a reward is paid.
  popup._coinBtn = shell::MakeButton(root, "UIWinPopup._coinBtn", "ui/button_green", "", {0.5f, 0.5f}, {0, -560}, {560, 170});
  popup.nextLevel = shell::MakeLabel(popup._coinBtn->transform(), "UIWinPopup.nextLevel", "", 66, Color::white(), {0, 6}, {520, 140});
  popup._coinBtn->gameObject().SetActive(false);

  popup._watchAdsGetCoin = shell::MakeButton(root, "UIWinPopup._watchAdsGetCoin", "ui/button_green", "", {0.5f, 0.5f}, {0, -560}, {600, 170});
  Transform& watch = popup._watchAdsGetCoin->transform();
  Decor(watch, "Video", "icon/video", {-200, 6}, {100, 100});
  Decor(watch, "Coin", "coin", {-60, 6}, {80, 80});
  popup.coinWatchAds = shell::MakeLabel(watch, "UIWinPopup.coinWatchAds", "", 70, Color::white(), {110, 6}, {260, 140});
  popup._watchAdsGetCoin->gameObject().SetActive(false);

  popup._noThank = shell::MakeButton(root, "UIWinPopup._noThank", "", "", {0.5f, 0.5f}, {0, -760}, {420, 110});
  // The button's own picture is made fully transparent, so only the label is seen while the button
  // keeps its 420 x 110 area.
  popup._noThank->targetGraphic->color = Color{1, 1, 1, 0};
  shell::MakeLabel(popup._noThank->transform(), "Label", "No, thanks", 50, Color::white().WithAlpha(0.85f), {}, {400, 100});
  popup._noThank->gameObject().SetActive(false);
}

void BuildCoinCounter(UIWinPopup& popup, Transform& root) {
  // Anchored to the top right corner, unlike the centred parts, so it keeps its distance from that
  // corner when the canvas size changes.
  popup._showCoin = shell::MakeButton(root, "UIWinPopup._showCoin", "ui/button_blue", "", {1, 1}, {-40, -55}, {320, 110});
  Transform& counter = popup._showCoin->transform();
  // The flying coins end at this icon, which is a child of the counter. PayCoins therefore
  // activates the counter before it starts the effect.
  popup.endPos = &Decor(counter, "CoinIcon", "coin", {-105, 0}, {80, 80})->gameObject().transform();
  popup.tarGetTextCoin = shell::MakeLabel(counter, "UIWinPopup.tarGetTextCoin", "0", 54, Color::white(), {45, 0}, {200, 100});
  popup._showCoin->gameObject().SetActive(false);
}

}  // namespace

UIWinPopup* BuildWinPopup(Scene&, LevelManager* board) {
  GameObject* canvas = shell::MakeCanvas("WinCanvas", kCanvasOrder);
  auto* scaler = canvas->GetComponent<CanvasScaler>();

  GameObject* object = shell::MakeStretched(canvas->transform(), "UIWinPopup");
  // Deactivated before the component and the children are added, so nothing is seen while the
  // popup is still being put together.
  object->SetActive(false);
  shell::AddImage(*object, "", kDim);  // catches every tap, so none reaches the board
  auto* popup = object->AddComponent<UIWinPopup>();
  popup->board = board;
  popup->canvasScaler = scaler;
  Transform& root = object->transform();
  BuildStars(*popup, root);
  shell::MakeLabel(root, "Title", "Level complete!", 88, Color::white(), {0, 690}, {960, 120});
  BuildBadge(*popup, root);
  // The line spans y 65 to 135, exactly the space between the badge's lower edge at 135 and the
  // bar panel's upper edge at 65. Moving or enlarging any of the three makes them overlap.
  popup->parText = shell::MakeLabel(root, "UIWinPopup.parText", "", 46, Color::white(), {0, 100}, {900, 70});
  popup->parText->outlineWidth = shell::kBarCaptionOutline;  // reads over the tubes behind the dim
  popup->parText->outlineColor = shell::kInk;
  popup->parText->gameObject().SetActive(false);
  BuildBars(*popup, root);
  BuildChoiceButtons(*popup, root);
  BuildCoinCounter(*popup, root);
  // Created last, so the coins are drawn over the badge, the bars and the buttons. It fills the
  // popup and has no picture of its own.
  popup->coinHolder = &shell::MakeStretched(root, "CoinHolder")->transform();
  // The coin flight needs both this factory and coinHolder. Without either, GoldChangeEffect just
  // writes the final coin total into the counter.
  popup->coinPrefabs = PoolTemplate{.name = "Coin", .make = MakeCoin};

  // The board keeps the raw popup pointer in this callback, so the popup must live as long as the
  // board can report a win. Without a board the popup is still built, but ShowPopup has to be
  // called by someone else.
  if (board) board->_winPopup = [popup](EWinKind kind) { popup->ShowPopup(kind); };
  return popup;
}
