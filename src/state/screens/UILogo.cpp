/*
 * Swaps the logo sprite with the colour symbol switch; enabling also refreshes it, which covers
 * flips made while it was disabled.
 */
#include "state/screens/UILogo.h"

#include "platform/engine/Image.h"
#include "state/ColorSymbolSwitch.h"

void UILogo::OnEnable() {
  ColorSymbolSwitch::OnChange.Add(this, [this](const AudioReachedEventArgs&) { Show(); });
  Show();
}

void UILogo::OnDisable() { ColorSymbolSwitch::OnChange.RemoveOwner(this); }

void UILogo::Show() {
  if (_image) _image->sprite = ColorSymbolSwitch::IsOn() ? "ui/logo_symbols" : "ui/logo";
}
