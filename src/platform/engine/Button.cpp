/*
 * Raises onClick and answers true, or does neither when the button cannot be clicked.
 */
#include "platform/engine/Button.h"

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}
