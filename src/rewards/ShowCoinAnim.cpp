/*
 * Shows a coin counter in one of the top corners and flies coins into it from the centre.
 * BuildShowCoinAnim creates both counters hidden, along with the start point, the coin holder and
 * the coin template. ShowPopup then picks a side from its data and hands those pieces to
 * GoldChangeEffect. Nothing is paid here, so the coins must already be in the balance when it is
 * called.
 */
#include "rewards/ShowCoinAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "rewards/GoldChangeEffect.h"
#include "state/AudioManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"

namespace {

constexpr float kHide_s = 2.5f;  // game time
constexpr float kSpread = 75;    // canvas units

GameObject* Place(Transform& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<RectTransform>();
  // Equal anchors pin the object to a single point of its parent, which makes sizeDelta its actual
  // size.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

void ShowContainer(Text* counter, bool visible) {
  // The plate is the counter's parent, and switching it takes the coin and the number along. A
  // missing counter or parent is passed over.
  if (counter && counter->transform().parent()) counter->transform().parent()->gameObject().SetActive(visible);
}

// One counter at a top corner: a plate with a coin (the landing point) and the number.
Text* Counter(Transform& parent, const char* plate, const char* text, Vector2 anchor, Vector2 position, Transform*& landing) {
  GameObject* container = Place(parent, plate, anchor, position, {300, 110});
  auto* image = container->AddComponent<Image>();
  image->sprite = "ui/button_blue";
  image->raycastTarget = false;
  GameObject* coin = Place(container->transform(), "Coin", {0.5f, 0.5f}, {-100, 0}, {80, 80});
  coin->AddComponent<Image>()->sprite = "coin";
  coin->GetComponent<Image>()->raycastTarget = false;
  // The coin picture doubles as the point the flying coins head for.
  landing = &coin->transform();
  auto* label = Place(container->transform(), text, {0.5f, 0.5f}, {45, 0}, {200, 100})->AddComponent<Text>();
  label->fontSize = 54;
  label->bold = true;
  label->color = Color::white();
  container->SetActive(false);
  return label;
}

// Made at the size it is shown, since ShowPopup turns off the effect's scaling by 2.
GameObject* MakeCoin(Transform& parent) {
  GameObject* coin = Place(parent, "Coin", {0.5f, 0.5f}, {}, {88, 88});
  auto* image = coin->AddComponent<Image>();
  image->sprite = "coin";
  image->raycastTarget = false;
  return coin;
}

}  // namespace

// Both callbacks are left unnamed and are not called; only the data matters, and it has to hold an
// ECoinCounter.
void ShowCoinAnim::ShowPopup(std::function<void()>, std::function<void()>, const std::any& data) {
  gameObject().SetActive(true);
  // Scheduled before the early returns, so a call with unusable data still gets its hide after 2.5
  // s.
  Invoke(kHide_s, [this] { HidePopup(); }, ETimeKind::Game);
  // The pointer form of any_cast yields nullptr for an empty or differently typed value, where the
  // reference form would throw.
  const ECoinCounter* type = std::any_cast<ECoinCounter>(&data);
  if (type == nullptr) return;
  const bool right = *type == ECoinCounter::Right;
  // Both sides are set on each call, so a counter left on by an earlier call for the other corner
  // is switched off.
  ShowContainer(coinTextRight, right);
  ShowContainer(coinTextLeft, !right);
  Text* counter = right ? coinTextRight : coinTextLeft;
  Transform* landing = right ? rightHoldCoin : leftHoldCoin;
  if (!counter || !landing || !startPos || !holderCoin) return;
  WriteNumber(*counter, DontDestroyManager::Coins());
  AudioManager::Instance().PlaySfx("ws_Coin", true);
  const CoinEffectDesc desc{.coinTemplate = &coinIcon, .coinParent = holderCoin, .spread = kSpread,
                            .scaleCoins = false, .count = ECoinCount::Coins};
  // The shown amount is the setting CoinPopup, not a value from the caller: with 250 coins and a
  // setting of 50 the number runs from 200 to 250. A payment of another size would make the
  // starting number differ from the old balance.
  GoldChangeEffect(*this, desc, *startPos, *landing, GameSettingScriptable::Instance().TimeCoinAnim,
                   GameSettingScriptable::Instance().CoinPopup, *counter);
}

ShowCoinAnim* BuildShowCoinAnim(Transform& canvas) {
  GameObject* object = GameObject::Create("ShowCoinAnim", &canvas);
  object->SetActive(false);
  auto* rect = object->AddComponent<RectTransform>();
  // Anchors in opposite corners with a zero sizeDelta stretch the popup over the whole canvas, so
  // the counters' corner anchors refer to the canvas corners.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  auto* popup = object->AddComponent<ShowCoinAnim>();
  Transform& root = object->transform();
  popup->coinTextLeft = Counter(root, "LeftCoins", "ShowCoinAnim.coinTextLeft", {0, 1}, {200, -110}, popup->leftHoldCoin);
  popup->coinTextRight = Counter(root, "RightCoins", "ShowCoinAnim.coinTextRight", {1, 1}, {-200, -110}, popup->rightHoldCoin);
  popup->startPos = &Place(root, "StartPos", {0.5f, 0.5f}, {0, 0}, {10, 10})->transform();
  popup->holderCoin = &Place(root, "HolderCoin", {0.5f, 0.5f}, {}, {0, 0})->transform();
  popup->coinIcon = PoolTemplate{.name = "CoinIcon", .make = MakeCoin};
  return popup;
}
