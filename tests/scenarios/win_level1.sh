#!/usr/bin/env bash
# Level 1 won by taps on a fresh start: the win popup comes up over the board with the
# stars, no coin badge and no no-thanks, and its next-level button captioned "Level 2";
# pressing it starts level 2 without paying coins.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'wait 9\ntap-tube 1\ntap-tube 0\nwait 12\ndump\npress UIWinPopup._coinBtn\nwait 0.5\ndump\n' >"$data/script"
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 3 --script "$data/script" >"$data/out" 2>"$data/err" \
  || fail "script exited $?: $(tail -3 "$data/err")"

python3 - "$data/out" <<'PY' || fail "dumps do not show the win popup's road"
import json, sys
shown, after = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
ui = shown["ui"]
assert shown["board"]["level"] == 1 and shown["board"]["state"] == "Over", shown["board"]
assert ui["UIWinPopup._coinBtn"]["visible"] and ui["UIWinPopup._coinBtn"]["text"] == "Level 2", ui["UIWinPopup._coinBtn"]
assert not ui["UIWinPopup._getCoinFirst"]["visible"], ui["UIWinPopup._getCoinFirst"]
assert not ui["UIWinPopup._noThank"]["visible"], ui["UIWinPopup._noThank"]
assert not ui["UIWinPopup._watchAdsGetCoin"]["visible"], ui["UIWinPopup._watchAdsGetCoin"]
assert after["scene"] == "Main" and after["board"]["level"] == 2, after["board"]
assert after["counters"]["Coins"] == shown["counters"]["Coins"], after["counters"]
PY
echo PASS
