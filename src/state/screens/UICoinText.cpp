/*
 * Keeps a text equal to the coin count, subscribed to the change event only while enabled.
 */
#include "state/screens/UICoinText.h"

#include <charconv>

#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "state/DontDestroyManager.h"

void UICoinText::OnEnable() {
  if (!_coinText) _coinText = gameObject().GetComponent<Text>();
  // The event reports changes only, so the present count is written first.
  DontDestroyManager_OnChangeCoin(DontDestroyManager::Coins());
  DontDestroyManager::OnChangeCoin.Add(this, [this](int32_t coins) { DontDestroyManager_OnChangeCoin(coins); });
}

void UICoinText::OnDisable() { DontDestroyManager::OnChangeCoin.RemoveOwner(this); }

void UICoinText::DontDestroyManager_OnChangeCoin(int32_t coins) {
  if (!_coinText) return;
  // The longest int32_t, -2147483648, takes 11 characters, so the conversion always fits.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, coins).ptr;
  _coinText->text.assign(digits, end);  // reuses the text's buffer: no allocation per change
}
