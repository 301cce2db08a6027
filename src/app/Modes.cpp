#include "app/Modes.h"

#include <iostream>

#include "platform/services/Platform.h"
#include "state/GameState.h"

int RunWindowed(const AppOptions&) {
  std::cerr << "decant: the window is not built yet; run the headless game with --headless --script\n";
  return 1;
}

int PrintNotifications(const AppOptions& options, std::ostream& out) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? Platform::DefaultDataDir() : std::filesystem::path(options.dataDir);
  PrintNotificationSchedule(dataDir, out);
  return 0;
}
