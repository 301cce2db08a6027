#!/usr/bin/env bash
# The game played with the keyboard alone. Level 1 of a first start is won by the arrows
# and Return: the first arrow shows the focus on tube 0, the next moves it, Return picks
# up and pours; on the win popup the first arrow lands on its main button and Return
# starts level 2. In the menu of a later run Return plays level 3, where Ctrl+Z undoes a
# pour (one undo spent), R restarts, H and T open the help offer when their counters are
# empty and Escape closes it, then pauses and resumes. Ctrl+Z on level 1, where the undo
# button is hidden, does nothing.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() {  # run SCRIPT OUT
  "$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 3 --script "$1" >"$2" 2>"$data/err" \
    || fail "$1 exited $?: $(tail -3 "$data/err")"
}

cat >"$data/first" <<'SCRIPT'
wait 9
key ctrl+z
key right
dump
key right
key return
dump
key left
key return
wait 12
key down
dump
key return
wait 4
dump
tap-tube 0
tap-tube 1
wait 1.6
tap-tube 0
tap-tube 2
wait 9
press UIWinPopup._coinBtn
wait 4
lifecycle quit
SCRIPT
run "$data/first" "$data/first.out"

python3 - "$data/first.out" <<'PY' || fail "level 1 is not won by the keys alone"
import json, sys
focused, picked, popup, level2 = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
b = focused["board"]
assert focused["focus"] == "tube 0" and b["level"] == 1 and b["pending"] is None, (focused["focus"], b)
assert [t["layers"] for t in b["tubes"]] == [[0, 0, 0], [0]], "ctrl+z with no undo button changed the board"
assert picked["focus"] == "tube 1" and picked["board"]["pending"] == 1, (picked["focus"], picked["board"])
assert popup["board"]["state"] == "Over" and popup["counters"]["LevelUnlock"] == 1, popup["board"]
assert popup["focus"] == "UIWinPopup._coinBtn", popup["focus"]
assert level2["board"]["level"] == 2 and level2["board"]["state"] == "Playing", level2["board"]
PY

# Two undos in the store for the next run.
python3 -c "import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute(\"INSERT OR REPLACE INTO store2 VALUES ('Undo', 2)\"); db.commit()" \
  "$data/run/decant.db" || fail "cannot give undos"

cat >"$data/second" <<'SCRIPT'
wait 9
key down
dump
key return
wait 4
dump
tap-tube 1
tap-tube 3
wait 1.6
dump
key ctrl+z
wait 0.5
dump
tap-tube 1
tap-tube 3
wait 1.6
key r
wait 1
dump
key h
wait 0.5
dump
key escape
wait 0.5
key t
wait 0.5
dump
key escape
wait 0.5
key escape
wait 0.5
dump
key escape
wait 0.5
dump
SCRIPT
run "$data/second" "$data/second.out"

python3 - "$data/second.out" <<'PY' || fail "the keys do not undo, restart, open and close as they should"
import json, sys
menu, start, poured, undone, restarted, hint, tube, paused, resumed = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
layers = lambda d: [t["layers"] for t in d["board"]["tubes"]]
offer = lambda d: d["ui"]["UIMoreHelp.moreHelpPopup"]["visible"]
assert menu["scene"] == "MainMenu" and menu["focus"] == "UIMenuPanel._playBtn", (menu["scene"], menu["focus"])
assert start["board"]["level"] == 3, start["board"]
initial = layers(start)
assert layers(poured) != initial and poured["counters"]["Undos"] == 2, layers(poured)
assert layers(undone) == initial and undone["counters"]["Undos"] == 1, (layers(undone), undone["counters"])
assert layers(restarted) == initial and restarted["board"]["pending"] is None, layers(restarted)
assert restarted["counters"]["Undos"] == 1, restarted["counters"]
assert offer(hint) and hint["ui"]["UIMoreHelp.iconHint"]["visible"], "h with no hints opens the hint offer"
assert offer(tube) and tube["ui"]["UIMoreHelp.iconAddTube"]["visible"], "escape closed the offer, t opened the tube one"
assert not offer(paused) and paused["board"]["state"] == "Pause", paused["board"]
assert paused["ui"]["PausePanel._closeBtn"]["visible"], paused["ui"]["PausePanel._closeBtn"]
assert resumed["board"]["state"] == "Playing" and not resumed["ui"]["PausePanel._closeBtn"]["visible"], resumed["board"]
PY
echo PASS
