#!/usr/bin/env bash
# A won level replayed from the level list: levels 1 to 3 won by the solver's pours, the
# list opened from the menu, level 2's tile tapped, the level won again; LevelUnlock and
# the coins stay, the popup shows the pours beside par, the way out leads back to the list,
# whose tile shows the pours it took with a star at par.
set -u
decant=$1 assets=$2
levels=$(dirname "$decant")/decant-levels
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

python3 - "$levels" "$assets" "$data/script" <<'PY' || fail "cannot write the script"
import subprocess, sys
tool, assets, out = sys.argv[1:4]
CHESTS, NEW_ITEMS = (4, 10), (8, 15)  # packaged chests, and the skin and theme won by level
def win_way_out(n):
    # 1 and 2 lead straight on; 3 asks for a review; a reached chest or item is declined
    if n < 3:
        return ["wait 9", "press UIWinPopup._coinBtn", "wait 4"]
    if n == 3:
        before = ["wait 6", "press UIReviewPopup.laterBtn", "wait 6"]
    elif n in CHESTS:
        before = ["wait 10", "press UIClaimChestPopup.noThanksBtn", "wait 3.5"]
    elif n in NEW_ITEMS:
        before = ["wait 8", "press UINewSkinPopup.noThanks", "wait 0.5"]
    else:
        before = ["wait 9"]
    return before + ["press UIWinPopup._noThank", "wait 4"]
def pours(n):
    text = subprocess.run([tool, "solve", f"{assets}/levels/Lv_{n}.json"], capture_output=True, text=True, check=True).stdout
    moves = [line.split() for line in text.splitlines() if len(line.split()) == 2 and line.split()[0].isdigit()]
    return [c for a, b in moves for c in (f"tap-tube {a}", f"tap-tube {b}", "wait 1.6")]
lines = ["wait 9"]
for n in range(1, 4):
    lines += pours(n) + win_way_out(n)
lines += ["press UIGamePlay._backBtn", "wait 1", "press UIMenuPanel._levelsBtn", "wait 1", "dump",
          "press LevelTileUI[2]._button", "wait 1", "dump"] + pours(2) + ["wait 9", "dump",
          "press UIWinPopup._coinBtn", "wait 1", "dump"]
open(out, "w").write("\n".join(lines) + "\n")
PY

"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 8 --script "$data/script" >"$data/out" 2>"$data/err" \
  || fail "script exited $?: $(tail -3 "$data/err")"

python3 - "$data/out" <<'PY' || fail "dumps do not show the replay"
import json, sys
listed, replaying, won, back = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]

ui = listed["ui"]
assert listed["scene"] == "MainMenu" and listed["counters"]["LevelUnlock"] == 3, listed["counters"]
assert ui["LevelTileUI[2]._wonIcon"]["visible"] and ui["LevelTileUI[4]._levelText"]["text"] == "4", ui
assert ui["LevelTileUI[5]._lockIcon"]["visible"] and not ui["LevelTileUI[4]._lockIcon"]["visible"], ui

assert replaying["scene"] == "Main" and replaying["board"]["level"] == 2, replaying["board"]
assert won["board"]["state"] == "Over", won["board"]
assert won["counters"]["LevelUnlock"] == 3, "a replay does not move LevelUnlock"
assert won["ui"]["UIWinPopup._coinBtn"]["text"] == "Levels", won["ui"]["UIWinPopup._coinBtn"]
assert not won["ui"]["UIWinPopup._noThank"]["visible"], "a replay pays no reward"

assert back["scene"] == "MainMenu" and back["counters"] == won["counters"], (back["counters"], won["counters"])
assert back["ui"]["LevelsPanel._closeBtn"]["visible"], "the way out leads back to the list"
assert won["ui"]["UIWinPopup.parText"] == {"text": "2 pours \u00b7 par 2 \u2605", "visible": True}, won["ui"]["UIWinPopup.parText"]
assert back["ui"]["LevelTileUI[2]._bestText"]["text"] == "2 pours \u2605", back["ui"]["LevelTileUI[2]._bestText"]
assert {"level": 2, "pours": 2} in back["player"]["levelBests"], back["player"]["levelBests"]
PY
echo PASS
