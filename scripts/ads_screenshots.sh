#!/usr/bin/env bash
# Regenerates the advert pictures in docs/ with the real game, headless:
#   ads-consent.png          the consent form of a first start
#   ads-rewarded.png         a rewarded house advert from the help offer, mid-countdown
#   ads-banner.png           the bottom banner strip over the board
#   ads-native.png           the full native advert card on the loading screen
# Usage: scripts/ads_screenshots.sh [decant binary] [output dir]
set -euo pipefail
source "$(dirname "$0")/screenshot_common.sh"
run_game "$work/consent" "$root/assets" 2 <<SCRIPT
ads consent-required on
wait 9
screenshot $out/ads-consent.png
SCRIPT
run_game "$work/native" "$root/assets" 2 <<SCRIPT
ads fill native 1
wait 3.5
screenshot $out/ads-native.png
SCRIPT
run_game "$work/play" "$root/assets" 2 <<SCRIPT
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
