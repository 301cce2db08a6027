#!/usr/bin/env bash
# The pause from the Escape key on level 1 of a first start: the panel opens and the board
# is paused, taps on the tubes do nothing, the close button gives the board back (the
# next tap picks a tube up), Escape again opens and closes it, and Escape in the menu
# changes nothing.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$data/script" <<'SCRIPT'
wait 9
key escape
wait 0.5
dump
tap-tube 0
tap-tube 1
wait 0.5
dump
press PausePanel._closeBtn
wait 0.5
dump
tap-tube 0
dump
key escape
wait 0.5
key escape
wait 0.5
dump
press UIGamePlay._backBtn
wait 0.5
key escape
wait 0.5
dump
SCRIPT
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 3 --script "$data/script" >"$data/out" 2>"$data/err" \
  || fail "script exited $?: $(tail -3 "$data/err")"

python3 - "$data/out" <<'PY' || fail "dumps do not show the expected pause"
import json, sys
opened, tapped, closed, picked, toggled, menu = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]

assert opened["board"]["state"] == "Pause", opened["board"]["state"]
assert opened["ui"]["PausePanel._closeBtn"]["visible"] and opened["ui"]["PausePanel._menuBtn"]["visible"], opened["ui"]

b = tapped["board"]
assert b["state"] == "Pause" and b["pending"] is None, b
assert [t["layers"] for t in b["tubes"]] == [t["layers"] for t in opened["board"]["tubes"]], "no tap reached the board"

assert closed["board"]["state"] == "Playing", closed["board"]["state"]
assert not closed["ui"]["PausePanel._closeBtn"]["visible"], closed["ui"]["PausePanel._closeBtn"]
assert picked["board"]["pending"] == 0, picked["board"]

assert toggled["board"]["state"] == "Playing" and not toggled["ui"]["PausePanel._closeBtn"]["visible"], toggled["board"]

assert menu["scene"] == "MainMenu" and menu["board"] is None, menu["scene"]
PY
echo "ok"
