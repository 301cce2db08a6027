#include "app/Modes.h"

#include <iostream>
#include <ostream>

#include "app/Game.h"
#include "app/sound/GameAudio.h"
#include "platform/render/RenderEntry.h"
#include "platform/services/Platform.h"
#include "state/GameState.h"

int RunWindowed(const AppOptions& options) {
  // The sound device outlives the game, which plays through it until its last frame.
  const std::unique_ptr<DeferredAudio> audio = OpenGameAudio();
  InstallAudioOutput(audio.get());
  Game game(options);
  WindowConfig config;
  // A run whose progress cannot be kept says so where the player looks: the title bar
  // (and stderr, from the store's log line).
  if (const std::string trouble = game.StoreTrouble(); !trouble.empty()) {
    std::cerr << "decant: progress is not saved: " << trouble << "\n";
    config.title = "decant (progress is not saved: the store file cannot be used)";
  }
  config.onPause = [&] { game.Pause(); };
  config.onResume = [&] { game.Resume(); };
  config.onQuit = [&] { game.Quit(); };
  config.onKey = [&](EKey key) { game.KeyDown(key); };
  config.onFocusLost = [&] { game.FocusLost(); };
  const int code = RunWindow(config, [&](double realDelta_s) {
    audio->Pump();
    game.PumpServices(realDelta_s);
  });
  InstallAudioOutput(nullptr);
  return code;
}

int PrintNotifications(const AppOptions& options, std::ostream& out) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? Platform::DefaultDataDir() : std::filesystem::path(options.dataDir);
  PrintNotificationSchedule(dataDir, out);
  return 0;
}
