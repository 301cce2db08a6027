// The seeded monkey soak: drives the real headless game through random taps on tubes and
// on the screen, presses of visible controls, waits, pause and resume, network toggles
// and quits with restarts on one data dir, and checks after every step that
// - every colour on the board (mid-pour too: a pour changes both tubes in one step) and in
//   every undo snapshot has exactly four units, and no tube holds more than four;
// - no counter is negative and LevelUnlock never goes back (across restarts too);
// - the scene is one of the game's three.
// The same seed gives the same events and the same final hash.
//
//   monkey_soak EVENTS SEED [--twice]    (--twice: run again and compare the final hashes)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/driver/HeadlessDriver.h"
#include "platform/services/Log.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"
#include "state/SceneNames.h"

namespace {

struct Soak {
  long events = 0;
  uint64_t seed = 0;
};

struct Outcome {
  std::string failure;  // empty when every check held
  size_t finalHash = 0;
  std::map<std::string, long> done;  // events by kind
};

// Colour units over a list of (layer count, slots) tubes.
std::string CheckColours(const std::vector<TubeModel>& tubes, const char* where) {
  std::map<int32_t, int> units;
  for (const TubeModel& tube : tubes) {
    if (tube.NumberTube < 0 || tube.NumberTube > kTubeSlots) return std::string(where) + ": a tube holds " + std::to_string(tube.NumberTube) + " layers";
    for (int k = 0; k < tube.NumberTube; ++k) ++units[tube.LiquidIds[k]];
  }
  for (const auto& [id, count] : units)
    if (id < 0 || count != 4) return std::string(where) + ": colour " + std::to_string(id) + " has " + std::to_string(count) + " units";
  return "";
}

class Monkey {
 public:
  Monkey(const Soak& soak, std::filesystem::path dataDir) : _soak(soak), _rng(soak.seed), _dataDir(std::move(dataDir)) {}

  Outcome Run() {
    Outcome outcome;
    Start();
    for (long i = 0; i < _soak.events && outcome.failure.empty(); ++i) {
      const std::string kind = Step();
      ++outcome.done[kind];
      outcome.failure = Check();
      if (!outcome.failure.empty()) outcome.failure = "event " + std::to_string(i + 1) + " (" + kind + "): " + outcome.failure;
    }
    nlohmann::json last = _game->Dump();
    last.erase("sound");  // effects played are listed since the last dump only
    outcome.finalHash = std::hash<std::string>{}(last.dump());
    _game.reset();
    return outcome;
  }

 private:
  void Start() {
    AppOptions options;
    options.headless = true;
    options.dataDir = _dataDir.string();
    options.seed = _soak.seed;
    options.clock = "2026-12-23T10:00";
    options.offline = _offline;
    _game = std::make_unique<Game>(options);
    Run(Command(ECommand::Frames, 1));  // the first scene opens on the first frame
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

  static ScriptCommand Command(ECommand kind, double number = 0, double number2 = 0, std::string text = {}) {
    ScriptCommand command;
    command.kind = kind;
    command.number = number;
    command.number2 = number2;
    command.text = std::move(text);
    return command;
  }

  void Run(const ScriptCommand& command) {
    std::ostringstream out, err;
    HeadlessDriver(*_game, out, err).Run({command});  // a command that cannot run is an ordinary miss
  }

  std::string Step() {
    const int roll = Pick(100);
    if (roll < 40) {
      const LevelManager* board = LevelManager::Instance();
      const int tubes = board != nullptr ? static_cast<int>(board->Holders().size()) : 4;
      Run(Command(ECommand::TapTube, Pick(tubes)));
      return "tap-tube";
    }
    if (roll < 65) {
      std::vector<std::string> visible;
      const nlohmann::json controls = _game->Dump()["ui"];
      for (const auto& [name, control] : controls.items())
        if (control.value("visible", false) && control.value("interactable", true)) visible.push_back(name);
      if (visible.empty()) return "press-none";
      Run(Command(ECommand::Press, 0, 0, visible[static_cast<size_t>(Pick(static_cast<int>(visible.size())))]));
      return "press";
    }
    if (roll < 80) {
      Run(Command(ECommand::Frames, 1 + Pick(180)));
      return "wait";
    }
    if (roll < 87) {
      Run(Command(ECommand::Tap, Pick(540), Pick(960)));
      return "tap";
    }
    if (roll < 93) {
      Run(Command(ECommand::Lifecycle, 0, 0, "pause"));
      Run(Command(ECommand::Frames, Pick(30)));
      Run(Command(ECommand::Lifecycle, 0, 0, "resume"));
      return "pause-resume";
    }
    if (roll < 97) {
      _offline = !_offline;
      Run(Command(ECommand::Network, 0, 0, _offline ? "off" : "on"));
      return "network";
    }
    Run(Command(ECommand::Lifecycle, 0, 0, "quit"));
    _game.reset();
    Start();
    return "quit-restart";
  }

  std::string Check() {
    const nlohmann::json dump = _game->Dump();
    const std::string scene = dump.value("scene", "");
    if (scene != scenes::kLoading && scene != scenes::kMenu && scene != scenes::kLevel) return "scene \"" + scene + "\"";
    for (const auto& [name, value] : dump["counters"].items())
      if (!value.is_number_integer() || value.get<int64_t>() < 0) return "counter " + name + " is " + value.dump();
    const int32_t won = dump["counters"]["LevelUnlock"].get<int32_t>();
    if (won < _mostWon) return "LevelUnlock went back from " + std::to_string(_mostWon) + " to " + std::to_string(won);
    _mostWon = won;
    if (const LevelManager* board = LevelManager::Instance()) {
      for (const SessionGameModel& snapshot : board->sessionGameModels)
        if (std::string bad = CheckColours(snapshot.TubeModels, "undo snapshot"); !bad.empty()) return bad;
      std::vector<TubeModel> tubes;
      for (const TubeController* tube : board->Holders()) tubes.push_back(tube->GetData());
      if (std::string bad = CheckColours(tubes, "board"); !bad.empty()) return bad;
    }
    return "";
  }

  Soak _soak;
  std::mt19937_64 _rng;
  std::filesystem::path _dataDir;
  std::unique_ptr<Game> _game;
  bool _offline = false;
  int32_t _mostWon = 0;
};

Outcome SoakOnce(const Soak& soak) {
  std::string pattern = (std::filesystem::temp_directory_path() / "decant-soak-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {"cannot make a data dir", 0, {}};
  Outcome outcome = Monkey(soak, pattern).Run();
  std::filesystem::remove_all(pattern);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: monkey_soak EVENTS SEED [--twice]\n");
    return 2;
  }
  const Soak soak{std::atol(argv[1]), std::strtoull(argv[2], nullptr, 10)};
  const bool twice = argc > 3 && std::string(argv[3]) == "--twice";
  LogCapture quiet;  // the game logs freely; the soak's verdict is what counts
  const Outcome first = SoakOnce(soak);
  std::string counts;
  for (const auto& [kind, n] : first.done) counts += " " + kind + "=" + std::to_string(n);
  if (!first.failure.empty()) {
    std::fprintf(stderr, "monkey soak seed %llu FAILED at %s\n", static_cast<unsigned long long>(soak.seed), first.failure.c_str());
    return 1;
  }
  std::printf("monkey soak: %ld events, seed %llu, final hash %zx;%s\n", soak.events,
              static_cast<unsigned long long>(soak.seed), first.finalHash, counts.c_str());
  if (twice) {
    const Outcome second = SoakOnce(soak);
    if (second.finalHash != first.finalHash) {
      std::fprintf(stderr, "monkey soak: the same seed gave hash %zx, then %zx\n", first.finalHash, second.finalHash);
      return 1;
    }
    std::printf("monkey soak: the second run gave the same hash\n");
  }
  return 0;
}
