/*
 * Assembles the settings and coin popups in code: each builder takes a popup frame, puts the
 * popup's component on the frame's root, then hangs labels, pictures and buttons on the panel and
 * stores the buttons in the component. The root is still inactive at that point, so the button
 * fields are filled before the component's Start connects its click handlers. The component also
 * gets the panel as `scalePanel`, which the base popup scales in and out. The settings switches
 * come from a table, one row each.
 */
#include "state/screens/ShellPopups.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/NativeAdCards.h"
#include "state/screens/ShellParts.h"
#include "state/screens/UICoinPopup.h"
#include "state/screens/UISettingPopup.h"
#include "state/screens/UIToggleButton.h"

namespace {

using namespace shell;

struct ToggleRow {
  EToggleType type;
  const char* field;
  const char* label;
  const char* icon;  // the picture before the sound service's first event
};

// Built in this order from the top down, at y 250, 80, -90 and -260. A fifth row would land at
// -430, on top of the privacy button at -440.
constexpr ToggleRow kToggleRows[] = {
    {EToggleType::Sound, "soundToggle", "Sound", "icon/sound_on"},
    {EToggleType::Music, "musicToggle", "Music", "icon/music_on"},
    {EToggleType::Vibrate, "vibrateToggle", "Vibration", "icon/vibrate_on"},
    {EToggleType::ColorSymbols, "colorSymbolsToggle", "Colour symbols", "icon/symbols_off"},
};

constexpr float kRowTop = 250;  // the first row clear of the title ribbon
constexpr float kRowStep = 170;

// One labelled switch; its button shows the icon child, which the toggle swaps.
void MakeToggle(Transform& panel, const ToggleRow& row, float y) {
  // The label spans x -300 to 100 and the button 155 to 305, so the two stay clear of each other.
  MakeLabel(panel, std::string("UISettingPopup.") + row.field + "Label", row.label, 60, kInk, {-100, y}, {400, 110})
      ->alignment = ETextAlignment::Left;
  GameObject* object =
      MakeRect(panel, std::string("UISettingPopup.") + row.field, {0.5f, 0.5f}, {230, y}, {150, 150});
  object->SetActive(false);  // the toggle finds its button when woken
  Image* plate = AddImage(*object, "ui/circle_blue");
  GameObject* icon = MakeRect(object->transform(), "Icon", {0.5f, 0.5f}, {}, {96, 96});
  Image* picture = AddImage(*icon, row.icon);
  picture->raycastTarget = false;
  auto* button = object->AddComponent<Button>();
  // The toggle swaps the sprite of the button's target graphic, so this must be the icon; the
  // plate is handed over separately and has its own pair of sprites.
  button->targetGraphic = picture;
  auto* toggle = object->AddComponent<UIToggleButton>();
  // Must be set before the object is activated below: waking reads the type to connect the click
  // and to choose the event to follow.
  toggle->_toggleType = row.type;
  toggle->_plate = plate;
  object->SetActive(true);
}

}  // namespace

UISettingPopup* BuildSettingPopup(Transform& canvas) {
  const PopupFrame frame = MakePopupFrame(canvas, "UISettingPopup", "uiSettingTransform", "Settings", {840, 1160});
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<UISettingPopup>();
  popup->scalePanel = &panel->transform();
  float y = kRowTop;
  for (const ToggleRow& row : kToggleRows) {
    MakeToggle(panel->transform(), row, y);
    y -= kRowStep;
  }
  popup->_privacyBtn = MakeButton(panel->transform(), "UISettingPopup._privacyBtn", "ui/button_blue", "",
                                  {0.5f, 0.5f}, {0, -440}, {560, 120});
  MakeLabel(popup->_privacyBtn->transform(), "Label", "Advert privacy", 48, Color::white(), {}, {520, 100});
  popup->_closeBtn = MakeCloseButton(panel->transform(), "UISettingPopup._closeBtn");
  return popup;
}

UICoinPopup* BuildCoinPopup(Transform& canvas) {
  const PopupFrame frame = MakePopupFrame(canvas, "UICoinPopup", "UiCoinTransform", "More coins", {840, 860});
  GameObject* panel = frame.panel;
  auto* popup = frame.root->AddComponent<UICoinPopup>();
  popup->scalePanel = &panel->transform();
  GameObject* stack = MakeRect(panel->transform(), "CoinStack", {0.5f, 0.5f}, {0, 130}, {300, 300});
  AddImage(*stack, "coin_stack")->raycastTarget = false;
  // Goes into both captions once, when the popup is built; the payout reads the same setting again
  // when the advert completes.
  const int32_t coins = GameSettingScriptable::Instance().CoinPopup;
  MakeLabel(panel->transform(), "UICoinPopup.rewardText", "Watch a video for " + std::to_string(coins) + " coins",
            50, kInk, {0, -90}, {760, 100});
  popup->_watchVideoBtn = MakeButton(panel->transform(), "UICoinPopup._watchVideoBtn", "ui/button_green", "",
                                     {0.5f, 0.5f}, {0, -260}, {520, 160});
  Transform& watch = popup->_watchVideoBtn->transform();
  GameObject* icon = MakeRect(watch, "Icon", {0.5f, 0.5f}, {-170, 0}, {100, 100});
  AddImage(*icon, "icon/video")->raycastTarget = false;
  MakeLabel(watch, "UICoinPopup.watchText", "+" + std::to_string(coins), 64, Color::white(), {50, 0}, {320, 120});
  popup->_closeBtn = MakeCloseButton(panel->transform(), "UICoinPopup._closeBtn");
  // Hung on the root, not on the panel, so the panel's scaling leaves the strip alone.
  BuildNativeAdStrip(frame.root->transform(), {0, -560});
  return popup;
}
