/*
 * Calls the registration of each art family in turn, so a new family of pictures needs its call
 * added here.
 */
#include "app/art/ArtLibrary.h"

#include "app/art/IconArt.h"
#include "app/art/ItemArt.h"
#include "app/art/SymbolArt.h"
#include "app/art/ThemeArt.h"
#include "app/art/TubeArt.h"
#include "app/art/UiArt.h"
#include "app/art/WheelArt.h"

void RegisterGameArt() {
  RegisterTubeArt();
  RegisterThemeArt();
  RegisterItemArt();
  RegisterIconArt();
  RegisterUiArt();
  RegisterSymbolArt();
  RegisterWheelArt();
}
