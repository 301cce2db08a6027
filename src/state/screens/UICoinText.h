#pragma once
// A live coin counter: shows `Coins` as a plain number while active and follows every
// change of it.
#include <cstdint>

#include "platform/engine/Component.h"

class Text;

class UICoinText : public Component {
 public:
  Text* _coinText = nullptr;  // the text to fill; this object's own text when not set

  // Handler of the coin change event: `coins` is the new count.
  void DontDestroyManager_OnChangeCoin(int32_t coins);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
