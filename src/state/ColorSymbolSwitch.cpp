/*
 * Hands a new value to the renderer, then the store, then the listeners. The renderer holds the
 * current state and IsOn asks it, so there is no second copy to keep in step.
 */
#include "state/ColorSymbolSwitch.h"

#include "platform/render/ColorSymbols.h"
#include "state/Store2.h"

AudioReachedEventArgs ColorSymbolSwitch::pictures;
Event<const AudioReachedEventArgs&> ColorSymbolSwitch::OnChange;

namespace {
constexpr const char* kKeyColorSymbols = "KeyColorSymbols";
}  // namespace

bool ColorSymbolSwitch::IsOn() { return ColorSymbolsShown(); }

void ColorSymbolSwitch::Set(bool on) {
  ShowColorSymbols(on);
  Store2::SetBool(kKeyColorSymbols, on);
  OnChange.Invoke(pictures);
}

void ColorSymbolSwitch::Refresh() { Set(Store2::GetBool(kKeyColorSymbols, false)); }
