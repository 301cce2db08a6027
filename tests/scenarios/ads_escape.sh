#!/usr/bin/env bash
# Escape over a rewarded house advert: while the advert plays it neither closes it nor
# reaches the level behind (no pause panel, nothing granted); once the advert has played
# to its end, Escape presses its close button like a tap, and the help is granted once.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$data/script" <<'SCRIPT'
ads fill rewarded 1
wait 9
tap-tube 1
press UIGamePlay._addTubeBtn
wait 0.5
press UIMoreHelp.claimBtn
wait 2
key escape
wait 0.5
dump
wait 9
key escape
wait 0.5
dump
SCRIPT
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 3 --script "$data/script" >"$data/out" 2>"$data/err" \
  || fail "script exited $?: $(tail -3 "$data/err")"

python3 - "$data/out" <<'PY' || fail "Escape over the advert did not do what a tap would"
import json, sys
playing, closed = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]

ui = playing["ui"]
assert ui["UIHouseAd.panel"]["visible"], "Escape does not close an advert that is still playing"
assert playing["ads"]["house"]["showing"] == "rewarded", playing["ads"]["house"]
assert playing["board"]["state"] != "Pause", "Escape over the advert does not pause the level behind it"
assert not ui.get("PausePanel._closeBtn", {}).get("visible", False), "no pause panel behind the advert"
assert playing["counters"]["AddTubes"] == 0, playing["counters"]

assert "UIHouseAd.panel" not in closed["ui"], "Escape closes the advert once it can be closed"
assert closed["counters"]["AddTubes"] == 1, closed["counters"]
assert closed["board"]["state"] != "Pause", closed["board"]["state"]
PY
echo PASS
