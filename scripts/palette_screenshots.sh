#!/usr/bin/env bash
# Regenerates the pictures of the liquid palette in docs/ with the real game, headless, on
# the busiest board: 21 tubes holding all 14 colours, every tube with liquid in it.
#   palette-after.png                    the palette as players see it
#   palette-after-deuteranopia.png       the same board as a deuteranope sees it
#   colour-symbols.png                   with the "Colour symbols" switch on
#   colour-symbols-deuteranopia.png      the same, as a deuteranope sees it
# The first start opens level 1 by itself, so level 1 of a copy of the assets is replaced
# by that board. (docs/palette-before.png is the same board with the former palette.)
# Usage: scripts/palette_screenshots.sh [decant binary] [output dir]
set -euo pipefail
source "$(dirname "$0")/screenshot_common.sh"
cp -r "$root/assets" "$work/assets"
cat >"$work/assets/levels/Lv_1.json" <<'LEVEL'
{"no":1,"map":[{"values":[7,6,2]},{"values":[5,12,7]},{"values":[0,9,11]},{"values":[5,10,2]},{"values":[2,4]},{"values":[13,8]},{"values":[4,10,13]},{"values":[9,4,11]},{"values":[11,12]},{"values":[3,9,7]},{"values":[0,4,7]},{"values":[13,3,1]},{"values":[11,10,8]},{"values":[13,3,12]},{"values":[6,6,1]},{"values":[0,3]},{"values":[8,12]},{"values":[9,5,1]},{"values":[8,1,0]},{"values":[10,6]},{"values":[2,5]}]}
LEVEL
# Level 1's caption stays over the board (the board has no pour that a hint would show).
run_game "$work/data" "$work/assets" 1 <<SCRIPT
wait 10
screenshot $out/palette-after.png
screenshot $out/palette-after-deuteranopia.png deuteranopia
press UIGamePlay._settingBtn
wait 1
press UISettingPopup.colorSymbolsToggle
wait 0.3
press UISettingPopup._closeBtn
wait 1
screenshot $out/colour-symbols.png
screenshot $out/colour-symbols-deuteranopia.png deuteranopia
SCRIPT
echo "wrote $out/{palette-after,palette-after-deuteranopia,colour-symbols,colour-symbols-deuteranopia}.png"
