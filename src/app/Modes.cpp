#include "app/Modes.h"

#include <future>
#include <iostream>
#include <ostream>

#include "app/Game.h"
#include "app/art/AppIcon.h"
#include "app/sound/GameAudio.h"
#include "platform/render/RenderEntry.h"
#include "platform/audio/AudioOutput.h"
#include "platform/services/Platform.h"
#include "state/GameState.h"

namespace {

constexpr int kWindowIconSize = 64;  // pixels; the desktop scales it for the title bar and taskbar

std::filesystem::path DataDirOf(const AppOptions& options) {
  return options.dataDir.empty() ? Platform::DefaultDataDir() : std::filesystem::path(options.dataDir);
}

}  // namespace

int RunWindowed(const AppOptions& options) {
  // The sound device outlives the game, which plays through it until its last frame. It
  // opens, and its clips are made, once the first frame is on screen.
  const std::unique_ptr<DeferredAudio> audio = OpenGameAudio();
  InstallAudioOutput(audio.get());
  // The game is made, and its first scene built for the window's size, on a worker while
  // the window and its GL context open (each takes a good part of the start); the window
  // waits for it before its first frame, which so shows the loading screen. Nothing else
  // runs meanwhile.
  std::future<std::unique_ptr<Game>> starting;
  std::unique_ptr<Game> game;
  WindowConfig config;
  config.onPlaced = [&](int width, int height) {
    starting = std::async(std::launch::async, [&options, width, height] {
      auto made = std::make_unique<Game>(options);
      made->PrepareFirstFrame(width, height);
      return made;
    });
  };
  if (!options.ephemeral) config.placementFile = DataDirOf(options) / "window.json";
  config.icon = PaintAppIcon(kWindowIconSize);
  config.onOpened = [&] {
    game = starting.get();  // a StartupError goes on to main
    // A run whose progress cannot be kept says so where the player looks: the title bar
    // (and stderr, from the store's log line).
    if (const std::string trouble = game->StoreTrouble(); !trouble.empty()) {
      std::cerr << "decant: progress is not saved: " << trouble << "\n";
      SetWindowTitle("decant (progress is not saved: the store file cannot be used)");
    }
  };
  // Minimised, the game is a phone app in the background: its state is kept, and its
  // music holds until it comes back.
  bool musicHeld = false;
  config.onPause = [&] {
    game->Pause();
    AudioChannel& music = ActiveAudioOutput().Music();
    musicHeld = music.IsPlaying();
    if (musicHeld) music.Pause();
  };
  config.onResume = [&] {
    if (musicHeld) ActiveAudioOutput().Music().UnPause();
    musicHeld = false;
    game->Resume();
  };
  config.onQuit = [&] { game->Quit(); };
  config.onKey = [&](EKey key) { game->KeyDown(key); };
  config.onFocusLost = [&] { game->FocusLost(); };
  config.onFirstFrame = [&] { audio->Start(); };
  const int code = RunWindow(config, [&](double realDelta_s) {
    audio->Pump();
    game->PumpServices(realDelta_s);
  });
  game.reset();
  InstallAudioOutput(nullptr);
  return code;
}

int PrintNotifications(const AppOptions& options, std::ostream& out) {
  PrintNotificationSchedule(DataDirOf(options), out);
  return 0;
}
