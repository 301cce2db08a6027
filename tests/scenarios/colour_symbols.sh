#!/usr/bin/env bash
# The "Colour symbols" switch of the settings popup: off on a first start, on at once when
# pressed (the board's renderer and the record), still on after a restart, and off again.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

flip='press UIGamePlay._settingBtn
wait 1
press UISettingPopup.colorSymbolsToggle
wait 0.3
dump
press UISettingPopup._closeBtn
wait 1'
run() {  # run NAME SCRIPT: the dumps of the run go to $data/NAME
  printf '%s\n' "$2" >"$data/script"
  "$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 5 --script "$data/script" >"$data/$1" \
    2>"$data/err" || fail "$1 exited $?: $(tail -3 "$data/err")"
}
run first "wait 9
dump
$flip"
run second "wait 9
dump
$flip"

python3 - "$data/first" "$data/second" <<'PY' || fail "the switch was not kept or not applied"
import json, sys
def dumps(path): return [json.loads(line) for line in open(path) if line.startswith("{")]
first, second = dumps(sys.argv[1]), dumps(sys.argv[2])
def state(d): return (d["colorSymbols"], d["player"]["colorSymbols"])
assert first[0]["scene"] == "Main", first[0]["scene"]
assert state(first[0]) == (False, False), ("not off by default", state(first[0]))
assert state(first[1]) == (True, True), ("not on at once", state(first[1]))
assert state(second[0]) == (True, True), ("not restored after a restart", state(second[0]))
assert state(second[1]) == (False, False), ("not off again", state(second[1]))
PY
echo ok
