#!/usr/bin/env bash
# Levels 1 to 3 of a first start played by taps. On level 3's win popup (once the review
# prompt is put off) the advert button is tapped while no advert is ready: the badge
# stays, "No, thanks" still comes on its timeline, and it pays the level's basic coins and leads on to level 4.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

pours() {  # tube pairs: pick up, then pour into
  for pair in "$@"; do
    printf 'tap-tube %s\nwait 0.5\ntap-tube %s\nwait 2\n' ${pair%,*} ${pair#*,}
  done
}
{
  printf 'wait 9\n'
  pours 0,1
  printf 'wait 10\npress UIWinPopup._coinBtn\nwait 1\n'
  pours 0,1 0,2
  printf 'wait 10\npress UIWinPopup._coinBtn\nwait 1\n'
  pours 0,3 2,0 2,3 1,2 0,2 0,3 0,1
  printf 'wait 8\npress UIReviewPopup.laterBtn\nwait 0.3\n'  # the review prompt of the level-3 win
  printf 'wait 8\npress UIWinPopup._watchAdsGetCoin\nwait 0.1\ndump\nwait 1.5\ndump\n'
  printf 'press UIWinPopup._noThank\nwait 2.5\ndump\n'
} >"$data/script"
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 3 --script "$data/script" >"$data/out" 2>"$data/err" \
  || fail "script exited $?: $(tail -3 "$data/err")"

python3 - "$data/out" <<'PY' || fail "the win popup of level 3 does not lead on without an advert"
import json, sys
asked, later, after = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
assert asked["board"]["level"] == 3 and asked["board"]["state"] == "Over", asked["board"]
assert asked["ui"]["UIWinPopup._getCoinFirst"]["visible"], "the badge stays"
assert later["ui"]["UIWinPopup._noThank"]["visible"], "No, thanks on its timeline"
assert later["ui"]["UIWinPopup._watchAdsGetCoin"]["visible"], later["ui"]["UIWinPopup._watchAdsGetCoin"]
assert later["counters"]["Coins"] == asked["counters"]["Coins"], "nothing paid for an advert not shown"
assert after["scene"] == "Main" and after["board"]["level"] == 4, after["board"]
assert after["counters"]["Coins"] == asked["counters"]["Coins"] + 10, after["counters"]
PY
echo PASS
