#!/usr/bin/env bash
# Regenerates the desktop window pictures in docs/ with the real game, headless:
#   screen-landscape.png     level 3 in a 1280 x 720 landscape window, the keyboard's
#                            focus ring on a tube
#   screen-landscape-menu.png the menu in the same window
# Usage: scripts/desktop_screenshots.sh [decant binary] [output dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
decant=${1:-$root/build/decant}
out=${2:-$root/docs}
[[ -x $decant ]] || { echo "no game binary at $decant (build the target decant first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
"$decant" --headless --data-dir "$work/data" --assets "$root/assets" --seed 3 --script - >/dev/null 2>"$work/log" <<SCRIPT || { cat "$work/log" >&2; exit 1; }
resize 1280 720
wait 9
tap-tube 1
tap-tube 0
wait 9
press UIWinPopup._coinBtn
wait 4
tap-tube 0
tap-tube 1
wait 1.6
tap-tube 0
tap-tube 2
wait 9
press UIWinPopup._coinBtn
wait 4
key right
key right
wait 0.5
screenshot $out/screen-landscape.png
press UIGamePlay._backBtn
wait 2
screenshot $out/screen-landscape-menu.png
SCRIPT
