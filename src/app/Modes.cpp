#include "app/Modes.h"

#include <iostream>
#include <ostream>

#include "app/Game.h"
#include "app/art/AppIcon.h"
#include "app/sound/GameAudio.h"
#include "platform/render/RenderEntry.h"
#include "platform/audio/AudioOutput.h"
#include "platform/services/Platform.h"
#include "platform/services/Services.h"
#include "state/GameState.h"

namespace {

constexpr int kWindowIconSize = 64;  // pixels; the desktop scales it for the title bar and taskbar

}  // namespace

int RunWindowed(const AppOptions& options) {
  // The sound device outlives the game, which plays through it until its last frame. It
  // opens, and its clips are made, once the first frame is on screen.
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
  if (!options.ephemeral) config.placementFile = Services::Device().DataDir() / "window.json";
  config.icon = PaintAppIcon(kWindowIconSize);
  // Minimised, the game is a phone app in the background: its state is kept, and its
  // music holds until it comes back.
  bool musicHeld = false;
  config.onPause = [&] {
    game.Pause();
    AudioChannel& music = ActiveAudioOutput().Music();
    musicHeld = music.IsPlaying();
    if (musicHeld) music.Pause();
  };
  config.onResume = [&] {
    if (musicHeld) ActiveAudioOutput().Music().UnPause();
    musicHeld = false;
    game.Resume();
  };
  config.onQuit = [&] { game.Quit(); };
  config.onKey = [&](EKey key) { game.KeyDown(key); };
  config.onFocusLost = [&] { game.FocusLost(); };
  config.onFirstFrame = [&] { audio->Start(); };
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
