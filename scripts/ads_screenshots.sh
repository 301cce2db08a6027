#!/usr/bin/env bash
# Regenerates the advert pictures in docs/ with the real game, headless:
#   ads-consent.png          the consent form of a first start
#   ads-rewarded.png         a rewarded house advert from the help offer, mid-countdown
#   ads-banner.png           the bottom banner strip over the board
#   ads-native.png           the full native advert card on the loading screen
# Usage: scripts/ads_screenshots.sh [decant binary] [output dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
decant=${1:-$root/build/decant}
out=${2:-$root/docs}
[[ -x $decant ]] || { echo "no game binary at $decant (build the target decant first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
run() {  # run DATA-DIR < script
  "$decant" --headless --data-dir "$work/$1" --assets "$root/assets" --seed 2 --script - >/dev/null 2>"$work/log" \
    || { cat "$work/log" >&2; exit 1; }
}
run consent <<SCRIPT
ads consent-required on
wait 9
screenshot $out/ads-consent.png
SCRIPT
run native <<SCRIPT
ads fill native 1
wait 3.5
screenshot $out/ads-native.png
SCRIPT
run play <<SCRIPT
ads fill rewarded 1
ads fill banner 1
wait 9
screenshot $out/ads-banner.png
tap-tube 1
press UIGamePlay._addTubeBtn
wait 0.5
press UIMoreHelp.claimBtn
wait 4
screenshot $out/ads-rewarded.png
SCRIPT
echo "wrote $out/ads-consent.png $out/ads-native.png $out/ads-banner.png $out/ads-rewarded.png"
