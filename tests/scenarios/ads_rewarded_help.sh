#!/usr/bin/env bash
# A rewarded house advert from the help offer: the offer's advert button shows the advert,
# its close button stays hidden until the advert has played to its end, and closing it
# grants the help once, leaves the offer usable and writes one revenue report. A second
# run with the rewarded fill at 0 shows the no-advert notice and grants nothing. A third
# presses Escape over the advert: while it plays, Escape neither closes it nor reaches the
# level behind (no pause, nothing granted); once it has played, Escape closes it like a tap.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Plays $data/script$1 on a data folder of its own: dumps in $data/out$1.
play() {
  "$decant" --headless --data-dir "$data/run$1" --assets "$assets" --seed 3 --script "$data/script$1" \
    >"$data/out$1" 2>"$data/err$1" || fail "script$1 exited $?: $(tail -3 "$data/err$1")"
}

cat >"$data/script" <<'SCRIPT'
ads fill rewarded 1
wait 9
tap-tube 1
press UIGamePlay._addTubeBtn
wait 0.5
press UIMoreHelp.claimBtn
wait 4
dump
wait 6.5
dump
press UIHouseAd.closeBtn
wait 0.5
dump
wait 3
dump
SCRIPT
play ""

python3 - "$data/out" "$data/run/revenue.jsonl" <<'PY' || fail "the rewarded advert did not play out as expected"
import json, sys
playing, ended, closed, later = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]

ui = playing["ui"]
assert ui["UIHouseAd.panel"]["visible"], "the advert is on screen"
assert not ui["UIHouseAd.closeBtn"]["visible"], "no way to close a rewarded advert before its end"
assert ui["UIHouseAd.countdownText"]["text"].startswith("Reward in"), ui["UIHouseAd.countdownText"]
assert playing["counters"]["AddTubes"] == 0, playing["counters"]
assert playing["ads"]["house"]["showing"] == "rewarded", playing["ads"]["house"]

assert ended["ui"]["UIHouseAd.closeBtn"]["visible"], "the close button appears at the end"
assert ended["counters"]["AddTubes"] == 0, "nothing is granted before the close"

assert "UIHouseAd.panel" not in closed["ui"], "the advert is gone"
assert closed["counters"]["AddTubes"] == 1, closed["counters"]
assert later["counters"]["AddTubes"] == 1, "granted exactly once"
assert later["ads"]["rewardedReady"], "the next rewarded advert loaded after the show"

reports = [json.loads(l) for l in open(sys.argv[2]) if l.strip()]
assert len(reports) == 1, reports
assert reports[0]["source"] == "admob_sdk" and reports[0]["currency"] == "USD" and reports[0]["revenue"] > 0, reports
PY

cat >"$data/script2" <<'SCRIPT'
wait 9
tap-tube 1
press UIGamePlay._addTubeBtn
wait 0.5
press UIMoreHelp.claimBtn
frames 2
dump
wait 2
dump
SCRIPT
play 2
python3 - "$data/out2" <<'PY' || fail "with no fill the offer must show the notice and grant nothing"
import json, sys
asked, after = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
assert asked["ads"]["noAdsNotice"] and "UIHouseAd.panel" not in asked["ui"], asked["ads"]
assert after["counters"]["AddTubes"] == 0 and not after["ads"]["noAdsNotice"], after
assert after["ui"]["UIMoreHelp.claimBtn"]["visible"], "the offer stays usable"
PY

cat >"$data/script3" <<'SCRIPT'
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
play 3
python3 - "$data/out3" <<'PY' || fail "Escape over the advert must do what a tap on its close button would"
import json, sys
playing, closed = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
ui = playing["ui"]
assert ui["UIHouseAd.panel"]["visible"], "Escape does not close an advert that is still playing"
assert playing["board"]["state"] != "Pause", "Escape over the advert does not pause the level behind it"
assert not ui.get("PausePanel._closeBtn", {}).get("visible", False), "no pause panel behind the advert"
assert playing["counters"]["AddTubes"] == 0, playing["counters"]
assert "UIHouseAd.panel" not in closed["ui"], "Escape closes the advert once it can be closed"
assert closed["counters"]["AddTubes"] == 1 and closed["board"]["state"] != "Pause", closed["counters"]
PY
echo PASS
