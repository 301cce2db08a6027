#!/usr/bin/env bash
# The daily prize wheel pays once per local day: on the first day the free spin pays its
# piece, then only the advert spin is offered and an advert that is not ready pays
# nothing and leaves the way out; a restart the same day offers no free spin; the next
# day (the clock moved) the free spin is back and pays again.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$data/spin" <<'SCRIPT'
wait 9
press UIGamePlay._backBtn
wait 1
press UIMenuPanel._spinBtn
wait 1
dump
press UISpinPopup._spinBtn
wait 9
dump
press UISpinPopup._spinAdsBtn
wait 2
dump
press UISpinPopup._closeBtn
wait 1
dump
SCRIPT
cat >"$data/again" <<'SCRIPT'
wait 9
press UIGamePlay._backBtn
wait 1
press UIMenuPanel._spinBtn
wait 1
dump
SCRIPT

# A third day on the house advert network: the advert spin's show fails first (nothing
# paid, the offer stays), then a watched advert spins and pays once, and the day is done.
cat >"$data/adverts" <<'SCRIPT'
ads fill rewarded 1
ads fail-show rewarded
wait 9
press UIGamePlay._backBtn
wait 1
press UIMenuPanel._spinBtn
wait 1
press UISpinPopup._spinBtn
wait 9
dump
press UISpinPopup._spinAdsBtn
wait 2
dump
press UISpinPopup._spinAdsBtn
wait 10.5
press UIHouseAd.closeBtn
wait 9
dump
SCRIPT

run() {  # run NAME CLOCK SCRIPT
  "$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 5 --clock "$2" --script "$data/$3" \
    >"$data/$1" 2>"$data/$1.err" || fail "$1 exited $?: $(tail -3 "$data/$1.err")"
}
run day1 2026-12-24T10:00 spin
run day1b 2026-12-24T22:00 again
run day2 2026-12-25T08:00 spin
run day3 2026-12-26T08:00 adverts

python3 - "$data" "$assets" <<'PY' || fail "daily spin"
import json, sys
data, assets = sys.argv[1:3]
pieces = json.load(open(f"{assets}/GameSettingScriptable.json"))["SpinWheelPieces"]
counter = ["Coins", "Hints", "Undos", "AddTubes"]
def dumps(name): return [json.loads(l) for l in open(f"{data}/{name}") if l.startswith("{")]
def visible(d, name): return d["ui"][name]["visible"]
def paid(before, after):
    ui = after["ui"]
    shown = [k for k in range(1, len(pieces) + 1) if ui["UISpinPopup._resultText"]["visible"]]
    assert shown, "the prize is announced"
    delta = {c: after["counters"][c] - before["counters"][c] for c in counter}
    moved = {c: v for c, v in delta.items() if v}
    assert len(moved) == 1, delta
    (name, amount), = moved.items()
    assert any(counter[p["prize"]] == name and p["amount"] == amount for p in pieces), (moved, pieces)
    text = ui["UISpinPopup._resultText"]["text"]
    assert text.startswith(f"+{amount} "), text
    return name, amount

for day, date in (("day1", "2026-12-24"), ("day2", "2026-12-25")):
    opened, spun, advert, closed = dumps(day)
    assert visible(opened, "UISpinPopup._spinBtn") and not visible(opened, "UISpinPopup._spinAdsBtn"), day
    paid(opened, spun)
    assert spun["player"]["spinDay"] == date and spun["player"]["spinsOnDay"] == 1, spun["player"]
    assert not visible(spun, "UISpinPopup._spinBtn") and visible(spun, "UISpinPopup._spinAdsBtn"), day
    # no advert is ready: nothing is paid, the offer stays, the close button still leads out
    assert advert["counters"] == spun["counters"], (advert["counters"], spun["counters"])
    assert advert["player"]["spinsOnDay"] == 1
    assert visible(advert, "UISpinPopup._spinAdsBtn") and visible(advert, "UISpinPopup._closeBtn")
    assert not closed["ui"].get("UISpinPopup.panel", {}).get("visible", False), "closed"
    assert closed["counters"] == spun["counters"]

(later,) = dumps("day1b")
assert not visible(later, "UISpinPopup._spinBtn"), "no second free spin the same day"
assert visible(later, "UISpinPopup._spinAdsBtn")
assert later["player"]["spinsOnDay"] == 1

spun, failed, watched = dumps("day3")
assert spun["player"]["spinsOnDay"] == 1, spun["player"]
# the advert could not show: nothing paid or counted, the offer and the way out stay
assert failed["counters"] == spun["counters"], (failed["counters"], spun["counters"])
assert failed["player"]["spinsOnDay"] == 1
assert visible(failed, "UISpinPopup._spinAdsBtn") and visible(failed, "UISpinPopup._closeBtn")
# watched to its end: one more spin, one piece paid, nothing more offered today
paid(spun, watched)
assert watched["player"]["spinDay"] == "2026-12-26" and watched["player"]["spinsOnDay"] == 2, watched["player"]
assert not visible(watched, "UISpinPopup._spinBtn") and not visible(watched, "UISpinPopup._spinAdsBtn")
assert visible(watched, "UISpinPopup._closeBtn")
# the watched advert left its revenue line (only that day's network filled anything)
kinds = watched["ads"]["house"]["kinds"]
reports = [json.loads(l) for l in open(f"{data}/run/revenue.jsonl") if l.strip()]
assert kinds["rewarded"]["paid"] == 1 and len(reports) == sum(k["paid"] for k in kinds.values()), (reports, kinds)
PY
echo "daily spin: ok"
