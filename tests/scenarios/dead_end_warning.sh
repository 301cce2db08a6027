#!/usr/bin/env bash
# The dead-end warning on level 3 of a fresh start (levels 1 and 2 won first): pouring
# tube 2 into the empty tube 4 leaves no way to win. The banner stays down while the
# liquid is in flight, comes up once the pour has played out, with undo and extra tube
# pulsing; a pour that keeps a win open never shows it; undo (won first with a rewarded
# advert from the help offer) takes it down and the board it leads back to is winnable.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$data/script" <<'SCRIPT'
ads fill rewarded 1
wait 9
tap-tube 1
tap-tube 0
wait 1.6
wait 9
press UIWinPopup._coinBtn
wait 4
tap-tube 0
tap-tube 1
wait 1.6
tap-tube 0
tap-tube 2
wait 1.6
wait 9
press UIWinPopup._coinBtn
wait 4
# level 3: undos won first with a rewarded advert from the help offer
press UIGamePlay._undoBtn
wait 0.5
press UIMoreHelp.claimBtn
wait 10.5
press UIHouseAd.closeBtn
wait 0.5
press UIMoreHelp._closeBtn
wait 0.5
# a pour that keeps a win open
tap-tube 0
tap-tube 3
wait 1.6
dump
press UIGamePlay._undoBtn
wait 0.5
# the pour into a dead end, seen while in flight and once played out
tap-tube 1
tap-tube 3
dump
wait 1.6
dump
press UIGamePlay._undoBtn
wait 0.5
dump
SCRIPT
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 5 --script "$data/script" >"$data/out" 2>"$data/err" \
  || fail "script exited $?: $(tail -3 "$data/err")"

python3 - "$data/out" <<'PY' || fail "dumps do not show the warning as expected"
import json, sys
live, flight, dead, undone = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
BANNER = "UIGamePlay._deadEndBanner"

b = live["board"]
assert b["level"] == 3 and [t["layers"] for t in b["tubes"]] == [[3, 4, 2], [3, 3, 3, 2], [2, 4, 4, 2], [4]], b
assert b["deadEnd"] == "winnable" and not b["deadEndShown"], b
assert not live["ui"][BANNER]["visible"], live["ui"][BANNER]

b = flight["board"]
assert [t["layers"] for t in b["tubes"]][1] == [3, 3, 3], "the model changed in one step"
assert b["countTubeTransfer"] > 0 and b["deadEnd"] == "dead", b
assert not b["deadEndShown"] and not flight["ui"][BANNER]["visible"], "no warning while liquid is in flight"

b = dead["board"]
assert b["countTubeTransfer"] == 0 and b["deadEnd"] == "dead" and b["deadEndShown"], b
banner = dead["ui"][BANNER]
assert banner["visible"] and banner["text"] == "No way to win from here: undo or add a tube", banner
assert dead["ui"]["UIGamePlay._undoBtn"]["visible"] and dead["ui"]["UIGamePlay._addTubeBtn"]["visible"], dead["ui"]

b = undone["board"]
assert undone["counters"]["Undos"] == dead["counters"]["Undos"] - 1, undone["counters"]
assert [t["layers"] for t in b["tubes"]] == [[3, 4, 2, 4], [3, 3, 3, 2], [2, 4, 4, 2], []], b
assert b["deadEnd"] == "winnable" and not b["deadEndShown"], b
assert not undone["ui"][BANNER]["visible"], undone["ui"][BANNER]
PY
grep -q "board: dead end proven" "$data/err" || fail "no log line for the proven dead end"
echo ok
