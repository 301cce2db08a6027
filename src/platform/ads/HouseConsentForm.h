#pragma once
// The consent form of the house network: asks once whether adverts may be personalised,
// with two equal choices; the answer is handed back and the form removes itself.
#include <functional>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Component.h"

class HouseConsentForm : public Component {
 public:
  static constexpr const char* kName = "UIConsentForm";

  static HouseConsentForm* Open(EConsentAnswer current);

  std::function<void(EConsentAnswer)> onAnswer;
  std::function<void()> onGone;  // the form was destroyed, answered or not

 protected:
  void OnDestroy() override {
    if (onGone) onGone();
  }

 private:
  void Build(EConsentAnswer current);
  void Answer(EConsentAnswer answer);
};
