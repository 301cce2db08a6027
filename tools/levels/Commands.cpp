/*
 * Runs the level tool's commands. RunLevelsTool parses the arguments and hands over to one Run
 * function by the first positional word; that function loads the rules and whatever else it needs,
 * calls the solver, verifier, generator or chart, and turns the outcome into an exit code. The
 * loaders return nothing on failure and leave the reason in `error`, which the Run function prints
 * with its command's name in front. Results go to `out`, complaints to `err`, so the output can be
 * piped.
 */
#include "tools/levels/Commands.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <thread>
#include <vector>

#include "solver/PackedBoard.h"
#include "state/GameSettingScriptable.h"
#include "tools/levels/Chart.h"
#include "tools/levels/Generator.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/Opening.h"
#include "tools/levels/Options.h"
#include "tools/levels/Picture.h"
#include "tools/levels/Verifier.h"

namespace fs = std::filesystem;

namespace {

// Exit codes: 0 for a finished command; 1 when it ran but a level or the chart failed; 2 for
// unusable arguments or files, including a level file that cannot be written; 3 when solve ran out
// of its memory budget and so has no answer either way.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;
constexpr int kBudgetReached = 3;

const char* const kUsage =
    "usage: decant-levels generate OUTDIR [--seed N] [--jobs N] [--_targetSwapRange MIN,MAX]\n"
    "                     [--_targetGroupRange MIN,MAX] [--_extraHolderRange MIN,MAX] [--_targetLevelCount N]\n"
    "       decant-levels solve FILE [--memory MB] [--exact-states N]\n"
    "       decant-levels verify DIR [--memory MB]\n"
    "       decant-levels describe FILE\n"
    "       decant-levels chart DIR PNG\n"
    "  all: [--settings FILE | --colours N]\n";

// What every command needs from the settings asset.
struct RulesSettings {
  int colourCount = 0;
  // Keeps this default when --colours is given, since no settings file is read then.
  int capacity = PourRules::kTubeSlots;
};

// GameSettingScriptable.json in the folder above the level folder; found by name, so the
// level folder need not exist yet (generate makes it).
fs::path DefaultSettingsFile(const fs::path& levelsDir) {
  // Made absolute first, so that a bare relative name such as "levels" has a folder above it.
  // "/g/assets/levels/" loses its slash below and ends as /g/assets/GameSettingScriptable.json.
  fs::path dir = fs::absolute(levelsDir).lexically_normal();
  if (!dir.has_filename()) {
    dir = dir.parent_path();  // a trailing slash
  }
  return dir.parent_path() / "GameSettingScriptable.json";
}

std::optional<RulesSettings> LoadRules(const Options& options, const fs::path& levelsDir, std::string& error) {
  // --colours wins over --settings: the file is not even looked for.
  if (options.Text("colours")) {
    const auto colours = options.Number("colours", 0);
    // Colours are numbered from 0, so a highest packed colour of kMaxPackedColor allows one more
    // than that in count.
    if (!colours || *colours < 1 || *colours > kMaxPackedColor + 1) {
      error = "--colours must be a number from 1 to " + std::to_string(kMaxPackedColor + 1);
      return std::nullopt;
    }
    return RulesSettings{static_cast<int>(*colours)};
  }
  const fs::path file = options.Text("settings").value_or(DefaultSettingsFile(levelsDir).string());
  const auto text = ReadTextFile(file);
  // An unreadable file yields an empty result, so the check below catches both a missing file and
  // bad JSON; the parser's message is added only when there was text to parse.
  const auto settings = text ? GameSettingsFromJson(*text) : JsonRead<GameSettingScriptable>{};
  if (!settings.value) {
    error = "cannot read the settings " + file.string() + (text ? ": " + settings.error : "") +
            "; give --settings FILE or --colours N";
    return std::nullopt;
  }
  // The capacity is forced into 1..kTubeSlots rather than refused.
  const int capacity = std::clamp(settings.value->MaxCellLiquidTube, 1, PourRules::kTubeSlots);
  return RulesSettings{static_cast<int>(settings.value->ColorBottles.size()), capacity};
}

std::optional<SolverLimits> LoadLimits(const Options& options, const RulesSettings& rules, std::string& error) {
  SolverLimits limits;
  limits.capacity = rules.capacity;
  // Megabytes on the command line, bytes in the limits: shifting by 20 bits converts, so 512
  // becomes 536,870,912. The built-in limit serves as the default and passes through the same
  // check.
  const auto memory = options.Number("memory", static_cast<int64_t>(limits.memoryBudgetBytes >> 20));
  const auto exact = options.Number("exact-states", static_cast<int64_t>(limits.exactStateLimit));
  // The upper bound of 1 << 20 megabytes keeps the shift back to bytes at or below 2^40.
  if (!memory || *memory < 1 || *memory > (1 << 20) || !exact || *exact < 1) {
    error = "--memory takes megabytes (1 or more), --exact-states a count (1 or more)";
    return std::nullopt;
  }
  limits.memoryBudgetBytes = static_cast<size_t>(*memory) << 20;
  limits.exactStateLimit = static_cast<size_t>(*exact);
  return limits;
}

// A level file read and parsed, with the rules it is checked against.
struct LoadedLevel {
  Level level;
  std::vector<PourRules::Tube> board;
  SolverLimits limits;
};

// Shared by solve and describe. Each stage runs only if the one before succeeded, so `error` holds
// the first thing that went wrong.
std::optional<LoadedLevel> LoadLevelFile(const Options& options, std::string& error) {
  if (options.Positional().size() != 2) {
    error = "give one level file";
    return std::nullopt;
  }
  const fs::path file = options.Positional()[1];
  const auto rules = LoadRules(options, file.parent_path(), error);
  const auto limits = rules ? LoadLimits(options, *rules, error) : std::nullopt;
  const auto text = limits ? ReadTextFile(file) : std::nullopt;
  // Tested before the text, which is also absent when the rules or limits failed; the other way
  // round, their message would be replaced by a misleading one about the file.
  if (!limits) {
    return std::nullopt;
  }
  if (!text) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  LevelParseResult parsed = ParseLevel(*text, rules->colourCount);
  // A failed parse gives an empty board, so one test covers both stages and the message is taken
  // from whichever failed.
  BoardResult board = parsed.level ? BoardFromLevel(*parsed.level) : BoardResult{};
  if (!board.tubes) {
    error = file.string() + ": " + (parsed.level ? board.error : parsed.error);
    return std::nullopt;
  }
  return LoadedLevel{std::move(*parsed.level), std::move(*board.tubes), *limits};
}

int RunSolve(const Options& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto loaded = LoadLevelFile(options, error);
  if (!loaded) {
    err << "decant-levels solve: " << error << "\n";
    return kBadInput;
  }
  const Solution solution = Solve(loaded->board, loaded->limits);
  // Reported apart from unsolvable: the search stopped early, so nothing is known about the level.
  if (solution.status == ESolveStatus::BudgetReached) {
    err << "decant-levels solve: memory budget of " << (loaded->limits.memoryBudgetBytes >> 20)
        << " MB reached after " << solution.statesStored << " positions; no answer (raise --memory)\n";
    return kBudgetReached;
  }
  if (solution.status == ESolveStatus::Unsolvable) {
    out << "unsolvable\n";
    return kFailed;
  }
  // One pour a line, source tube then target tube, in playing order; the summary follows as the
  // last line.
  for (const Move& move : solution.moves) {
    out << move.from << " " << move.to << "\n";
  }
  out << solution.moves.size() << " pours, " << (solution.shortest ? "shortest" : "not proven shortest") << ", "
      << solution.statesExplored << " states explored\n";
  return kDone;
}

// The ways a board opens, as describe prints them.
std::string OpeningsOf(const LevelFigures& f) {
  std::string text;
  // A board can open in several ways at once, so each flag is tested on its own and the names are
  // joined with commas; with none set, the plain opening is named.
  for (const auto& [shown, name] : {std::pair{f.spareTubes, EOpening::SpareTubes}, std::pair{f.longRunOnTop, EOpening::LongRunOnTop},
                                    std::pair{f.buriedColour, EOpening::BuriedColour}}) {
    if (shown) text += (text.empty() ? "" : ", ") + std::string(OpeningName(name));
  }
  return text.empty() ? OpeningName(EOpening::Plain) : text;
}

void PrintFiguresRow(const LevelFigures& f, std::ostream& out) {
  // The widths equal those of the heading's columns (6, 9, 7, 7, 7, 10, 10), so a change to either
  // needs the other.
  out << std::setw(6) << f.no << std::setw(9) << f.colours << std::setw(7) << f.tubes << std::setw(7) << f.emptyTubes
      << std::setw(7) << f.pours << std::setw(10) << (f.shortest ? "yes" : "no") << std::setw(10) << f.explored
      << "\n";
}

void PrintFiguresHeader(std::ostream& out) {
  out << " level  colours  tubes  empty  pours  shortest  explored\n";
}

int RunVerify(const Options& options, std::ostream& out, std::ostream& err) {
  std::string error;
  if (options.Positional().size() != 2) {
    err << "decant-levels verify: give one folder\n" << kUsage;
    return kBadInput;
  }
  const fs::path dir = options.Positional()[1];
  const auto rules = LoadRules(options, dir, error);
  const auto limits = rules ? LoadLimits(options, *rules, error) : std::nullopt;
  if (!limits) {
    err << "decant-levels verify: " << error << "\n";
    return kBadInput;
  }
  const VerifyReport report = VerifyDirectory(dir, {rules->colourCount, *limits});
  PrintFiguresHeader(out);
  for (const LevelFigures& figures : report.levels) {
    PrintFiguresRow(figures, out);
  }
  // Failures go to `err`, which leaves the table on `out` with passed levels only.
  for (const std::string& failure : report.failures) {
    err << "FAILED " << failure << "\n";
  }
  out << report.levels.size() << " levels passed, " << report.failures.size() << " failed\n";
  return report.failures.empty() ? kDone : kFailed;
}

int RunDescribe(const Options& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto loaded = LoadLevelFile(options, error);
  if (!loaded) {
    err << "decant-levels describe: " << error << "\n";
    return kBadInput;
  }
  // An unsolved level is still described: the status is printed in place of the solution and the
  // command ends with kDone.
  const Solution solution = Solve(loaded->board, loaded->limits);
  const LevelFigures figures = MeasureLevel(loaded->level, solution);
  out << "level " << figures.no << ": " << figures.colours << " colours, " << figures.tubes << " tubes ("
      << figures.emptyTubes << " empty)\n";
  if (solution.status == ESolveStatus::Solved) {
    out << "solution: " << figures.pours << " pours (" << (figures.shortest ? "shortest" : "not proven shortest")
        << "), " << figures.explored << " states explored\n";
  } else {
    out << "solution: " << (solution.status == ESolveStatus::Unsolvable ? "unsolvable" : "memory budget reached") << "\n";
  }
  // Par comes from the level file, not from the solution just found, so the two can be compared.
  out << "par: " << (loaded->level.par > 0 ? std::to_string(loaded->level.par) : "none") << "; opening: "
      << OpeningsOf(figures) << "\n";
  out << DrawLevel(loaded->level);
  return kDone;
}

std::optional<GeneratorOptions> LoadGeneratorOptions(const Options& options, const RulesSettings& rules,
                                                     std::string& error) {
  GeneratorOptions generator;
  generator.paletteSize = rules.colourCount;
  generator.limits.capacity = rules.capacity;
  // A reference into `generator`, so assigning to `k` below changes the options that are returned.
  LevelGenerator& k = generator.knobs;
  k = DefaultKnobs();
  // The current values are passed as defaults, so an option left out keeps them.
  const auto seed = options.Number("seed", generator.seed);
  const auto swaps = options.Range(std::string(LevelGenerator::TARGET_SWAP_RANGE), k._targetSwapRange);
  const auto groups = options.Range(std::string(LevelGenerator::TARGET_GROUP_RANGE), k._targetGroupRange);
  const auto holders = options.Range(std::string(LevelGenerator::EXTRA_HOLDER_RANGE), k._extraHolderRange);
  const auto count = options.Number(std::string(LevelGenerator::TARGET_LEVEL_COUNT), k._targetLevelCount);
  // The seed is checked as a wide number before it is narrowed to 32 bits.
  if (!seed || *seed < 0 || *seed > UINT32_MAX || !swaps || !groups || !holders || !count || *count > 100'000) {
    error = "malformed option: --seed takes 0..4294967295, ranges take MIN,MAX, the level count at most 100000";
    return std::nullopt;
  }
  generator.seed = static_cast<uint32_t>(*seed);
  k = LevelGenerator{*swaps, *groups, *holders, static_cast<int32_t>(*count)};
  // Solving and verifying accept smaller tubes, but dealing works only with full-sized ones.
  if (rules.capacity != PourRules::kTubeSlots) {
    error = "levels are dealt for tubes of " + std::to_string(PourRules::kTubeSlots) + " layers";
    return std::nullopt;
  }
  // Comes last because it looks at the options as a whole, after the command line has been merged
  // in.
  if (auto problem = CheckOptions(generator)) {
    error = *problem;
    return std::nullopt;
  }
  return generator;
}

// Deals levels 1..count on `jobs` threads; each level depends only on its number.
std::vector<DealtLevel> DealAll(const GeneratorOptions& generator, int jobs, std::ostream& err) {
  const int32_t count = generator.knobs._targetLevelCount;
  std::vector<DealtLevel> dealt(static_cast<size_t>(count));
  // The next level number to hand out, shared by the threads.
  std::atomic<int32_t> next{1};
  std::atomic<int32_t> done{0};
  auto work = [&] {
    // Taking a number and raising the counter is one atomic step, so no level is dealt twice. Each
    // thread stops on its first number past the end: for 3 levels on 2 threads, 1..3 are dealt
    // while 4 and 5 end the threads.
    for (int32_t n = next++; n <= count; n = next++) {
      // The vector has its full size from the start and each thread writes only the slot of the
      // number it drew, so no lock is needed.
      dealt[static_cast<size_t>(n - 1)] = DealLevel(n, generator);
      ++done;
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) threads.emplace_back(work);
  // The threads work on this function's locals, so they must end before it returns and before the
  // results are read.
  for (std::thread& thread : threads) thread.join();
  err << "dealt " << done.load() << " levels\n";
  return dealt;
}

int RunGenerate(const Options& options, std::ostream& out, std::ostream& err) {
  std::string error;
  if (options.Positional().size() != 2) {
    err << "decant-levels generate: give the output folder\n" << kUsage;
    return kBadInput;
  }
  const fs::path dir = options.Positional()[1];
  const auto rules = LoadRules(options, dir, error);
  const auto generator = rules ? LoadGeneratorOptions(options, *rules, error) : std::nullopt;
  // hardware_concurrency may answer 0 when the number is unknown; one thread is used then.
  const auto jobs = options.Number("jobs", std::max(1u, std::thread::hardware_concurrency()));
  if (!generator || !jobs || *jobs < 1 || *jobs > 256) {
    err << "decant-levels generate: " << (generator ? "--jobs takes 1..256" : error) << "\n";
    return kBadInput;
  }
  std::error_code made;
  // The error_code form does not throw; a folder that cannot be made shows up at the first file
  // write.
  fs::create_directories(dir, made);
  // All levels are dealt before any is written, but writing stops at the first bad one, and the
  // files before it stay in the folder.
  const std::vector<DealtLevel> dealt = DealAll(*generator, static_cast<int>(*jobs), err);
  for (size_t i = 0; i < dealt.size(); ++i) {
    const int32_t n = static_cast<int32_t>(i + 1);
    if (!dealt[i].level) {
      err << "decant-levels generate: level " << n << ": " << dealt[i].error << "\n";
      return kFailed;
    }
    if (!WriteTextFile(dir / LevelFileName(n), WriteLevelText(*dealt[i].level))) {
      err << "decant-levels generate: cannot write " << (dir / LevelFileName(n)).string() << "\n";
      return kBadInput;
    }
  }
  out << "wrote " << dealt.size() << " levels to " << dir.string() << "\n";
  return kDone;
}

int RunChart(const Options& options, std::ostream& out, std::ostream& err) {
  std::string error;
  if (options.Positional().size() != 3) {
    err << "decant-levels chart: give the level folder and the PNG to write\n" << kUsage;
    return kBadInput;
  }
  const fs::path dir = options.Positional()[1];
  const auto rules = LoadRules(options, dir, error);
  const auto limits = rules ? LoadLimits(options, *rules, error) : std::nullopt;
  if (!limits) {
    err << "decant-levels chart: " << error << "\n";
    return kBadInput;
  }
  const VerifyReport report = VerifyDirectory(dir, {rules->colourCount, *limits});
  // One failed level is enough to stop the chart: the picture is drawn only when the failure list
  // is empty, and otherwise the first failure is reported.
  if (!report.failures.empty() || !WriteCurvePng(report.levels, options.Positional()[2])) {
    err << "decant-levels chart: " << (report.failures.empty() ? "cannot write the PNG" : report.failures.front())
        << "\n";
    return kFailed;
  }
  // Printed only once the PNG is written, with one row for every 100 levels.
  out << CurveTable(report.levels, 100);
  return kDone;
}

}  // namespace

int RunLevelsTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto options = Options::Parse(args,
                                      {"settings", "colours", "memory", "exact-states", "seed", "jobs",
                                       std::string(LevelGenerator::TARGET_SWAP_RANGE),
                                       std::string(LevelGenerator::TARGET_GROUP_RANGE),
                                       std::string(LevelGenerator::EXTRA_HOLDER_RANGE),
                                       std::string(LevelGenerator::TARGET_LEVEL_COUNT)},
                                      error);
  // A failed parse or a missing command becomes an empty name, which matches none of the commands;
  // `options` is therefore dereferenced only when it holds a value.
  const std::string command = options && !options->Positional().empty() ? options->Positional()[0] : "";
  if (command == "generate") return RunGenerate(*options, out, err);
  if (command == "solve") return RunSolve(*options, out, err);
  if (command == "verify") return RunVerify(*options, out, err);
  if (command == "describe") return RunDescribe(*options, out, err);
  if (command == "chart") return RunChart(*options, out, err);
  // Reached for unknown commands too; `error` is then empty and the usage text stands alone.
  err << (error.empty() ? "" : "decant-levels: " + error + "\n") << kUsage;
  return kBadInput;
}
