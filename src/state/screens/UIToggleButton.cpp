/*
 * Ties a button to one of four on/off switches, each held twice: as a live flag in a service and
 * as a field in the player record. Enabling pushes the record's value into the service. A click
 * flips only the service flag; the service's change event then updates the sprites and brings the
 * record into line. The helpers map a toggle type to its event, record field and flag, so a new
 * type needs a case in all of them.
 */
#include "state/screens/UIToggleButton.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "state/AudioManager.h"
#include "state/ColorSymbolSwitch.h"
#include "state/DataManager.h"

namespace {

// Returns null for None alone, just as RecordFieldOf does, so a non-null event means that there is
// a record field too.
Event<const AudioReachedEventArgs&>* ChangeEventOf(EToggleType type) {
  switch (type) {
    case EToggleType::Sound: return &AudioManager::OnChangeSfxValue;
    case EToggleType::Music: return &AudioManager::OnChangeMusicValue;
    case EToggleType::Vibrate: return &AudioManager::OnChangeVibrate;
    case EToggleType::ColorSymbols: return &ColorSymbolSwitch::OnChange;
    case EToggleType::None: break;
  }
  return nullptr;
}

// The record's copy of the switch a toggle stands for.
bool* RecordFieldOf(EToggleType type, PlayerData& record) {
  switch (type) {
    case EToggleType::Sound: return &record.sound;
    case EToggleType::Music: return &record.music;
    case EToggleType::Vibrate: return &record.vibrations;
    case EToggleType::ColorSymbols: return &record.colorSymbols;
    case EToggleType::None: break;
  }
  return nullptr;
}

bool ServiceFlag(EToggleType type, const AudioManager& audio) {
  switch (type) {
    case EToggleType::Sound: return audio.IsEnableSfx();
    case EToggleType::Music: return audio.IsEnableMusic();
    case EToggleType::Vibrate: return audio.IsEnableVibrate();
    case EToggleType::ColorSymbols: return ColorSymbolSwitch::IsOn();
    case EToggleType::None: break;
  }
  return false;
}

void SetServiceFlag(EToggleType type, AudioManager& audio, bool value) {
  switch (type) {
    case EToggleType::Sound: audio.SetIsEnableSfx(value); break;
    case EToggleType::Music: audio.SetIsEnableMusic(value); break;
    case EToggleType::Vibrate: audio.SetIsEnableVibrate(value); break;
    case EToggleType::ColorSymbols: ColorSymbolSwitch::Set(value); break;
    case EToggleType::None: break;
  }
}

// Neither the sprites nor the record are touched here; both follow from the change event, so a
// flip made elsewhere has the same effect as a click.
void Switch(EToggleType type) {
  AudioManager& audio = AudioManager::Instance();
  SetServiceFlag(type, audio, !ServiceFlag(type, audio));
}

}  // namespace

void UIToggleButton::Awake() {
  _button = gameObject().GetComponent<Button>();
  // The type is tested once, on waking, so it has to be set before the object first becomes
  // active.
  if (_button && _toggleType != EToggleType::None)
    _button->onClick.Add(this, [this] { Switch(_toggleType); });
}

void UIToggleButton::OnEnable() {
  Event<const AudioReachedEventArgs&>* changed = ChangeEventOf(_toggleType);
  if (!changed) return;
  // Subscribed before the flag is pushed below, so an event raised by the setter already reaches
  // this toggle and sets its sprites.
  changed->Add(this, [this](const AudioReachedEventArgs& arg) { AudioManager_OnChangeValue(arg); });
  SetServiceFlag(_toggleType, AudioManager::Instance(), *RecordFieldOf(_toggleType, DataManager::Instance().playerData));
}

void UIToggleButton::OnDisable() {
  // Looks the event up by type again, so the type must not change while the toggle is enabled.
  if (Event<const AudioReachedEventArgs&>* changed = ChangeEventOf(_toggleType)) changed->RemoveOwner(this);
}

void UIToggleButton::AudioManager_OnChangeValue(const AudioReachedEventArgs& arg) {
  if (_toggleType == EToggleType::None) return;
  DataManager& data = DataManager::Instance();
  // The state is read from the service; the event's argument supplies only the two icon sprites.
  const bool on = ServiceFlag(_toggleType, AudioManager::Instance());
  if (_button && _button->targetGraphic) _button->targetGraphic->sprite = on ? arg.spriteOn : arg.spriteOff;
  if (_plate) _plate->sprite = on ? plateOn : plateOff;
  bool& stored = *RecordFieldOf(_toggleType, data.playerData);
  // Pushing the record's own value on enable ends here, so opening the settings does not request a
  // save.
  if (stored == on) return;
  stored = on;
  data.RequestSave();  // the switch is also kept by the service; the record must agree after a crash
}
