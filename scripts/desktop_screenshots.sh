#!/usr/bin/env bash
# Regenerates the desktop window pictures in docs/ with the real game, headless:
#   screen-landscape.png     level 3 in a 1280 x 720 landscape window, the keyboard's
#                            focus ring on a tube
#   screen-landscape-menu.png the menu in the same window
# Usage: scripts/desktop_screenshots.sh [decant binary] [output dir]
set -euo pipefail
source "$(dirname "$0")/screenshot_common.sh"
run_game "$work/data" "$root/assets" 3 <<SCRIPT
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
