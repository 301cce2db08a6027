// decant in a browser page: the game on the page's canvas, its data folder in the page's
// storage, its sound through Web Audio. main() starts the game and returns; the browser
// runs the frames from then on, so everything here lives on the heap for good.
#include <iostream>

#include "app/Game.h"
#include "app/driver/PageProbe.h"
#include "app/sound/SoundBank.h"
#include "platform/web/BrowserAudio.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserStorage.h"

static_assert(BrowserAudio::kSampleRate == kSampleRate, "clips are synthesised at the rate the page plays");

namespace {

// The sounds are made after the first frames are shown, not before: the page shows the
// game first. Effects come first, then the music.
class ClipMaker {
 public:
  explicit ClipMaker(BrowserAudio& audio) : _audio(audio) {}

  void Step() {
    ++_frames;
    if (_frames == kEffectsFrame) {
      for (const NamedClip& clip : SynthesiseEffects()) _audio.AddClip(clip.name, clip.buffer.samples);
    } else if (_frames == kMusicFrame) {
      const NamedClip music = SynthesiseMusic();
      _audio.AddClip(music.name, music.buffer.samples);
    }
  }

 private:
  static constexpr int kEffectsFrame = 3;
  static constexpr int kMusicFrame = 30;
  BrowserAudio& _audio;
  int _frames = 0;
};

}  // namespace

int main() {
  auto* audio = new BrowserAudio();
  InstallAudioOutput(audio);
  AppOptions options;
  options.dataDir = kBrowserDataDir;
  Game* game = nullptr;
  try {
    game = new Game(options);
  } catch (const StartupError& error) {
    std::cerr << "decant: cannot start: " << error.what() << "\n";
    ShowPageNotice(std::string("The game cannot start: ") + error.what());
    return 1;
  }
  if (const std::string trouble = game->StoreTrouble(); !trouble.empty()) {
    std::cerr << "decant: progress is not saved: " << trouble << "\n";
    ShowPageNotice("Progress is not saved in this browser: " + trouble);
  }
  WindowConfig config;
  config.onPause = [game] { game->Pause(); };
  config.onResume = [game] { game->Resume(); };
  config.onQuit = [game] { game->Quit(); };
  config.onKey = [game](EKey key) { game->KeyDown(key); };
  config.onFocusLost = [game] { game->FocusLost(); };
  SetPageProbe([game] { return ProbeForPage(*game).dump(); });
  auto* clips = new ClipMaker(*audio);
  const bool running = RunInPage(config, [game, clips](double realDelta_s) {
    clips->Step();
    game->PumpServices(realDelta_s);
  });
  return running ? 0 : 1;
}
