#include "app/Modes.h"

#include <iostream>

int RunWindowed(const AppOptions&) {
  std::cerr << "decant: the window is not built yet; run the headless game with --headless --script\n";
  return 1;
}

int PrintNotifications(const AppOptions&, std::ostream&) {
  std::cerr << "decant: notifications are not built yet\n";
  return 1;
}
