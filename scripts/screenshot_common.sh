# The shared start of the scripts that regenerate pictures in docs/ (sourced, after
# `set -euo pipefail`): the game binary and the output folder from the script's
# arguments ([decant binary] [output dir]), a work folder removed at exit, and run_game.
root=$(cd "$(dirname "$0")/.." && pwd)
decant=${1:-$root/build/decant}
out=${2:-$root/docs}
[[ -x $decant ]] || { echo "no game binary at $decant (build the target decant first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Runs the headless game on the driver script read from stdin; shows its log if it fails.
run_game() {  # run_game DATA-DIR ASSETS-DIR SEED < script
  "$decant" --headless --data-dir "$1" --assets "$2" --seed "$3" --script - >/dev/null 2>"$work/log" \
    || { cat "$work/log" >&2; exit 1; }
}
