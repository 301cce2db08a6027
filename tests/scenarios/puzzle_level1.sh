#!/usr/bin/env bash
# Level 1 played through the real game by taps: the first start goes straight to level 1,
# the board lays out its two tubes, a tap picks up, a second tap pours, and the tube that
# fills up locks 2 s after its chime (2.25 s after its liquid lands), which wins the level
# and, once the celebration has played, counts it won.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

{
  printf 'wait 9\ndump\ntap-tube 1\ndump\ntap-tube 0\ndump\n'
  for _ in $(seq 60); do printf 'frames 6\ndump\n'; done
} >"$data/script"
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 3 --script "$data/script" >"$data/out" 2>"$data/err" \
  || fail "script exited $?: $(tail -3 "$data/err")"
grep -q 'LevelManager: level 1 won, win popup type 0' "$data/err" || fail "no win hand-over logged"

python3 - "$data/out" <<'PY' || fail "dumps do not show the expected play"
import json, sys
dumps = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
start, picked, poured, *rest = dumps

assert start["scene"] == "Main", start["scene"]
board = start["board"]
assert board["level"] == 1 and board["state"] == "Playing" and board["pending"] is None, board
assert abs(board["cameraSize"] - 2.2823) < 1e-3, board["cameraSize"]
tubes = board["tubes"]
assert [t["name"] for t in tubes] == ["Holder 0", "Holder 1"], tubes
assert [t["layers"] for t in tubes] == [[0, 0, 0], [0]], tubes
assert [t["position"] for t in tubes] == [[-0.25, 0.25], [0.25, 0.25]], tubes

assert picked["board"]["pending"] == 1 and picked["board"]["tubes"][1]["state"] == "Pending", picked["board"]
assert "ws_Pick" in picked["sound"]["sfx"], picked["sound"]

b = poured["board"]
assert b["pending"] is None and b["countTubeTransfer"] == 1, b
assert b["tubes"][0]["layers"] == [0, 0, 0, 0] and b["tubes"][0]["state"] == "Receive", b
assert b["tubes"][1]["state"] == "Transfer", b

def first(pred):
    return next(d for d in rest if pred(d))
chime = first(lambda d: any(s.startswith("ws_mSound_") for s in d["sound"]["sfx"]))
locked = first(lambda d: d["board"]["tubes"][0]["state"] == "Lock")
assert abs((locked["realTime"] - chime["realTime"]) - 2.0) <= 0.11, (chime["realTime"], locked["realTime"])
assert "ws_Win" in locked["sound"]["sfx"], locked["sound"]
assert locked["board"]["state"] == "Playing", "the celebration plays first"
assert any("ws_water_1" in d["sound"]["sfx"] for d in rest[: rest.index(chime) + 1])
over = first(lambda d: d["board"]["state"] == "Over")
assert over["counters"]["LevelUnlock"] == 1, over["counters"]
assert over["realTime"] > locked["realTime"]
PY
echo "puzzle level 1: ok"
