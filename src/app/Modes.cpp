#include "app/Modes.h"

#include <ostream>

#include "app/Game.h"
#include "platform/render/RenderEntry.h"
#include "platform/services/Platform.h"
#include "state/GameState.h"

int RunWindowed(const AppOptions& options) {
  Game game(options);
  WindowConfig config;
  config.onPause = [&] { game.Pause(); };
  config.onResume = [&] { game.Resume(); };
  config.onQuit = [&] { game.Quit(); };
  return RunWindow(config, [&](double realDelta_s) { game.PumpServices(realDelta_s); });
}

int PrintNotifications(const AppOptions& options, std::ostream& out) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? Platform::DefaultDataDir() : std::filesystem::path(options.dataDir);
  PrintNotificationSchedule(dataDir, out);
  return 0;
}
