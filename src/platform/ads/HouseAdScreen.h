#pragma once
// The full-screen house advert: its picture, icon, headline, text and call to action, the
// "Ad" tag, a countdown to the moment it may be closed and then a close button. A rewarded
// advert shows its progress and may only be closed once watched to its end, which is when
// it reports the reward. Runs on real time, so it plays on while the game's time is held.
#include <functional>

#include "platform/ads/HouseAdCatalogue.h"
#include "platform/engine/Component.h"

class Button;
class Image;
class Text;

class HouseAdScreen : public Component {
 public:
  static constexpr const char* kName = "UIHouseAd";

  // Builds the screen on its own canvas, above everything else.
  static HouseAdScreen* Open(const HouseAd& ad, EAdKind kind, const HouseKindBehaviour& behaviour);

  std::function<void()> onEarned;    // rewarded: watched to the end
  std::function<void()> onClosed;    // the close button was pressed (the screen is gone)
  std::function<void()> onTapped;    // the call to action

  float elapsed_s() const { return _elapsed_s; }

 protected:
  void Update() override;

 private:
  void Build(const HouseAd& ad);
  void Refresh();
  void Close();

  EAdKind _kind = EAdKind::Interstitial;
  float _duration_s = 5;
  float _closableAfter_s = 3;
  float _elapsed_s = 0;
  bool _earned = false;
  Text* _countdown = nullptr;
  Button* _close = nullptr;
  Image* _progress = nullptr;
};
