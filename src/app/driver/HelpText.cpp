/*
 * Builds the texts printed for help and version. The usage lines come from kUsage, shared with the
 * command line parser, but the descriptions below them are written out by hand. A change to an
 * option in ParseCommandLine, to a command in ParseScript or to an exit code therefore has to be
 * repeated here.
 */
#include "app/driver/HelpText.h"

#include "app/BuildInfo.h"
#include "app/driver/CommandLine.h"
#include "platform/services/AppVersion.h"

// kUsage is wrapped in a std::string because two C strings cannot be joined with +. The literals
// after it are merged into one by the compiler, so the single + appends them all; each line needs
// its own \n, and a comma between them would break the expression. The column of spaces is part of
// the printed text.
std::string HelpText() {
  return std::string(kUsage) +
         "\n\n"
         "decant is a puzzle game: pour coloured liquids between glass tubes until each holds one colour.\n"
         "Without --headless it opens its window.\n"
         "\n"
         "  --headless            run without a window on a fixed 60 Hz clock, driven by --script\n"
         "  --script FILE|-       the driver's commands, one per line ('-' reads standard input)\n"
         "  --data-dir DIR        where progress is kept (default ~/.local/share/decant)\n"
         "  --assets DIR          the packaged levels and catalogues (default: found beside the binary)\n"
         "  --seed N              seed of every random choice (default: a random seed)\n"
         "  --clock YYYY-MM-DDTHH:MM  the local time the run starts at\n"
         "  --offline             the network reads as unreachable\n"
         "  --ephemeral           keep the stores in memory; nothing is read or kept\n"
         "  --notifications       print the scheduled reminders and stop\n"
         "  --help, --version     print this text, or the version and commit, and stop\n"
         "\n"
         "Driver commands:\n"
         "  wait S | frames N          run S seconds / N frames\n"
         "  tap X Y | tap-tube I       tap a screen pixel (origin top left) / tube I of the board\n"
         "  press NAME                 tap a visible control, e.g. UIMenuPanel._playBtn\n"
         "  key NAME                   escape, ctrl+z, r, h, t, left, right, up, down, return, space\n"
         "  dump                       one line of JSON describing the game\n"
         "  lifecycle pause|resume|quit, network on|off\n"
         "  screenshot FILE            a PNG of the frame\n"
         "  ads fill|latency KIND V, ads fail-next|fail-show KIND, ads consent-required on|off\n"
         "\n"
         "Keys in the window: arrows move the focus, Enter or Space presses it, Escape goes back or\n"
         "pauses, Ctrl+Z undoes, R restarts, H asks for a hint, T adds a tube, F11 or Alt+Enter\n"
         "switches fullscreen.\n"
         "Exit codes: 0 done, 1 cannot start, 2 bad arguments, 3 a script command failed,\n"
         "4 progress was not kept.\n";
}

// Starting from a std::string makes each + an append to a string. The text brings its own line
// end, like the help text.
std::string VersionText() { return std::string("decant ") + kAppVersion + " (commit " + DECANT_COMMIT + ")\n"; }
