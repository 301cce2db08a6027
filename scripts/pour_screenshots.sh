#!/usr/bin/env bash
# Regenerates the four pictures of one pour in docs/ with the real game, headless:
#   pour-1-picked-up.png   the source lifted
#   pour-2-flying.png      the source flying to the target's lip, tilting
#   pour-3-flowing.png     the liquid flowing: the stream, the target's surface rising
#   pour-4-corked.png      the target full, corked, the smoke fading
# The first start opens level 1 by itself, so level 1 of a copy of the assets is
# replaced by a four-tube board whose first pour (tube 0 into tube 1) completes tube 1.
# Usage: scripts/pour_screenshots.sh [decant binary] [output dir]
set -euo pipefail
source "$(dirname "$0")/screenshot_common.sh"
cp -r "$root/assets" "$work/assets"
echo '{"no":1,"map":[{"values":[2,3,1,1]},{"values":[1,1]},{"values":[2,3,3,2]},{"values":[3,2]}]}' \
  >"$work/assets/levels/Lv_1.json"
# Times after the pouring tap: the flight lasts 0.35 s, the liquid flows from about 0.45 s
# to 1.0 s, the cork has landed by 1.3 s and the smoke is gone by 2 s.
run_game "$work/data" "$work/assets" 1 <<SCRIPT
wait 9
tap-tube 0
wait 0.3
screenshot $out/pour-1-picked-up.png
tap-tube 1
wait 0.2
screenshot $out/pour-2-flying.png
wait 0.45
screenshot $out/pour-3-flowing.png
wait 0.75
screenshot $out/pour-4-corked.png
SCRIPT
echo "wrote $out/pour-{1-picked-up,2-flying,3-flowing,4-corked}.png"
