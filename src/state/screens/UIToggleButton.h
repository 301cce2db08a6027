#pragma once
// One switch of the settings popup (effects, music, vibration or colour symbols). Its
// button flips the service's switch; while active it follows the service's change event, showing
// the on or off picture the event carries, a coloured or grey plate behind it (the state
// at a glance), and copying the switch into the player record.
#include <string>

#include "platform/engine/Component.h"

class Button;
class Image;
struct AudioReachedEventArgs;

enum class EToggleType { None = -1, Sound = 0, Music = 1, Vibrate = 2, ColorSymbols = 3 };

class UIToggleButton : public Component {
 public:
  EToggleType _toggleType = EToggleType::None;  // set in the scene
  Image* _plate = nullptr;                       // the round plate behind the icon, when there is one
  std::string plateOn = "ui/circle_blue";
  std::string plateOff = "ui/circle_grey";

  // Shows the event's picture for the service's switch and copies the switch into the
  // record's `sound`, `music`, `vibrations` or `colorSymbols`.
  void AudioManager_OnChangeValue(const AudioReachedEventArgs& arg);

 protected:
  // Takes the button on this object and connects its click to the service's switch.
  void Awake() override;
  // Subscribes, then sets the service's switch from the record (which raises the event).
  void OnEnable() override;
  void OnDisable() override;

 private:
  Button* _button = nullptr;
};
