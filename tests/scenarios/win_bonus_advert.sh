#!/usr/bin/env bash
# Levels 1 to 3 of a first start played by taps, then level 3's win popup offers its
# bonus advert. Every branch of the advert leads on:
#   none ready    the badge stays and "No, thanks" comes on its timeline: +10, level 4;
#   show fails    the same;
#   watched       the house advert plays to its end and closes: +50, level 4.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

pours() {  # tube pairs: pick up, then pour into
  for pair in "$@"; do
    printf 'tap-tube %s\nwait 0.5\ntap-tube %s\nwait 2\n' ${pair%,*} ${pair#*,}
  done
}
# Up to level 3's choice (the review prompt put off): the advert button has just popped in,
# "No, thanks" is not due yet.
first_three_levels() {
  printf 'wait 9\n'
  pours 0,1
  printf 'wait 10\npress UIWinPopup._coinBtn\nwait 1\n'
  pours 0,1 0,2
  printf 'wait 10\npress UIWinPopup._coinBtn\nwait 1\n'
  pours 0,3 2,0 2,3 1,2 0,2 0,3 0,1
  printf 'wait 4\npress UIReviewPopup.laterBtn\nwait 2.6\n'  # the review prompt of the first level-3 win
}
# Runs one branch; its dumps go to $data/<name>.out.
run() {
  local name=$1 setup=$2 after_tap=$3
  { printf '%b' "$setup"; first_three_levels; printf 'press UIWinPopup._watchAdsGetCoin\n%b' "$after_tap"; } \
    >"$data/$name.script"
  "$decant" --headless --data-dir "$data/$name" --assets "$assets" --seed 3 --script "$data/$name.script" \
    >"$data/$name.out" 2>"$data/$name.err" || fail "$name: script exited $?: $(tail -3 "$data/$name.err")"
}
declined='wait 0.1\ndump\nwait 1.5\ndump\npress UIWinPopup._noThank\nwait 2.5\ndump\n'
run none "" "$declined"
run fails 'ads fill rewarded 1\nads fail-show rewarded\n' "$declined"
run watched 'ads fill rewarded 1\n' 'wait 2\ndump\nwait 9\npress UIHouseAd.closeBtn\nwait 0.3\ndump\nwait 2.5\ndump\n'

python3 - "$data" <<'PY' || fail "a branch of the bonus advert does not lead on"
import json, os, sys
def dumps(name):
    return [json.loads(l) for l in open(os.path.join(sys.argv[1], name + ".out")) if l.startswith("{")]
for name in ("none", "fails"):
    asked, later, after = dumps(name)
    assert asked["board"]["level"] == 3 and asked["board"]["state"] == "Over", (name, asked["board"])
    assert asked["ui"]["UIWinPopup._getCoinFirst"]["visible"], (name, "the badge stays")
    assert not asked["ui"]["UIWinPopup._noThank"]["visible"], (name, "tapped before No, thanks is due")
    assert later["ui"]["UIWinPopup._noThank"]["visible"], (name, "No, thanks on its timeline")
    assert later["ui"]["UIWinPopup._watchAdsGetCoin"]["visible"], name
    assert later["counters"]["Coins"] == asked["counters"]["Coins"], (name, "nothing paid for an advert not shown")
    assert after["scene"] == "Main" and after["board"]["level"] == 4, (name, after["board"])
    assert after["counters"]["Coins"] == asked["counters"]["Coins"] + 10, (name, after["counters"])
rewarded = dumps("fails")[0]["ads"]["house"]["kinds"]["rewarded"]
assert rewarded["failNextShows"] == 0 and rewarded["shows"] == 0, ("the show was tried and failed", rewarded)
playing, paid, after = dumps("watched")
assert playing["board"]["level"] == 3, playing["board"]
assert playing["ads"]["house"]["kinds"]["rewarded"]["shows"] == 1, playing["ads"]["house"]["kinds"]["rewarded"]
assert not playing["ui"]["UIWinPopup._noThank"]["visible"], "No, thanks put aside while the advert shows"
assert paid["counters"]["Coins"] == playing["counters"]["Coins"] + 50, paid["counters"]
assert after["scene"] == "Main" and after["board"]["level"] == 4, after["board"]
kinds = after["ads"]["house"]["kinds"]
reports = [l for l in open(os.path.join(sys.argv[1], "watched", "revenue.jsonl")) if l.strip()]
assert kinds["rewarded"]["paid"] == 1 and len(reports) == sum(k["paid"] for k in kinds.values()), (reports, kinds)
PY
echo PASS
