#!/usr/bin/env bash
# A first challenge from a fresh start: levels 1 to 15 won by the solver's pours (review, chests
# and reached items declined on the way), then the
# challenge list from the menu (via the gameplay back button), the first card paid with
# coins, its board played with hidden layers, the game quit half-way, a new run resuming
# the same board from the list, the challenge won and paid, and the list shown again with
# the card won.
set -u
decant=$1 assets=$2
levels=$(dirname "$decant")/decant-levels
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

python3 - "$levels" "$assets" "$data" <<'PY' || fail "cannot write the scripts"
import subprocess, sys
tool, assets, out = sys.argv[1:4]
def moves(n):
    text = subprocess.run([tool, "solve", f"{assets}/levels/Lv_{n}.json"], capture_output=True, text=True, check=True).stdout
    return [line.split() for line in text.splitlines() if len(line.split()) == 2 and line.split()[0].isdigit()]
CHESTS, NEW_ITEMS = (4, 10), (8, 15)  # packaged chests, and the skin and theme won by level
def win_way_out(n):
    # 1 and 2 lead straight on; 3 asks for a review; a reached chest or item is declined
    if n < 3:
        return ["wait 9", "press UIWinPopup._coinBtn", "wait 4"]
    if n == 3:
        before = ["wait 6", "press UIReviewPopup.laterBtn", "wait 6"]
    elif n in CHESTS:
        before = ["wait 10", "press UIClaimChestPopup.noThanksBtn", "wait 3.5"]
    elif n in NEW_ITEMS:
        before = ["wait 8", "press UINewSkinPopup.noThanks", "wait 0.5"]
    else:
        before = ["wait 9"]
    return before + ["press UIWinPopup._noThank", "wait 4"]
def pours(ms):
    return [c for a, b in ms for c in (f"tap-tube {a}", f"tap-tube {b}", "wait 1.6")]
first = ["wait 9"]
for n in range(1, 16):  # the win popup offers the bonus advert from level 3 on
    first += pours(moves(n)) + win_way_out(n)
challenge = moves(15)
half = len(challenge) // 2
first += ["press UIGamePlay._backBtn", "wait 1", "press UIMenuPanel._challengeBtn", "wait 1", "dump",
          "press UIChallengePrefab[1].playCoinBtn", "wait 2", "dump", "press UIChallengePrefab[1].goBtn", "wait 1",
          "dump"] + pours(challenge[:half]) + ["dump", "lifecycle quit"]
second = ["wait 9", "press UIMenuPanel._challengeBtn", "wait 1", "dump", "press UIChallengePrefab[1].goBtn", "wait 1",
          "dump"] + pours(challenge[half:]) + ["wait 9", "dump", "press UIWinPopup._noThank", "wait 5", "dump"]
open(f"{out}/first", "w").write("\n".join(first) + "\n")
open(f"{out}/second", "w").write("\n".join(second) + "\n")
PY

for run in first second; do
  "$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 5 --script "$data/$run" >>"$data/out" 2>"$data/err" \
    || fail "$run run exited $?: $(tail -3 "$data/err")"
done

python3 - "$data/out" <<'PY' || fail "dumps do not show the challenge's road"
import json, sys
listed, paid, started, quitting, relisted, resumed, won, back = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]

def card(dump):
    return next(c for c in dump["player"]["levelChallengeUnlock"] if c["level"] == 15)

ui = listed["ui"]
assert listed["scene"] == "MainMenu" and listed["counters"]["LevelUnlock"] == 15, listed["counters"]
assert listed["player"]["isChallengeMode"], "the menu's challenge button sets challenge mode"
assert ui["UIChallengePrefab[1].playCoinBtn"]["visible"] and ui["UIChallengePrefab[1].playCoinTxt"]["text"] == "100", ui
assert ui["UIChallengePrefab[2].cardInActive"]["visible"], "the second challenge waits for level 25"
coins = listed["counters"]["Coins"]
assert coins >= 100, coins

assert paid["counters"]["Coins"] == coins - 100, paid["counters"]
assert card(paid)["hasPurchase"] and paid["ui"]["UIChallengePrefab[1].goBtn"]["visible"], card(paid)

b = started["board"]
assert started["scene"] == "Main" and b["level"] == 15 and b["state"] == "Playing", b
assert sum(t["questionMarks"] for t in b["tubes"]) > 0, "a challenge board hides its lower layers"
assert not started["ui"]["UIChallengePanel.close"]["visible"], "the list hides once the board starts"

relisted_ui = relisted["ui"]
assert relisted["scene"] == "MainMenu" and relisted_ui["UIChallengePrefab[1].goBtn"]["visible"], relisted_ui
assert len(relisted["player"]["saveSessions"]) == 1, "the quit kept the unfinished board"

assert [t["layers"] for t in resumed["board"]["tubes"]] == [t["layers"] for t in quitting["board"]["tubes"]], \
    "the new run resumes the board the quit left"

assert won["board"]["state"] == "Over" and card(won)["hasDone"] and not card(won)["hasPurchase"], card(won)
assert won["player"]["saveSessions"] == [], "a won challenge keeps no board"

assert back["scene"] == "MainMenu", back["scene"]
assert back["counters"]["Coins"] == won["counters"]["Coins"] + 150, (back["counters"], won["counters"])
assert back["counters"]["LevelUnlock"] == 15, "a challenge win does not move the main levels"
ui = back["ui"]
assert ui["UIChallengePanel.close"]["visible"], "the list opens again after the win"
assert ui["UIChallengePrefab[1].iconTick"]["visible"] and ui["UIChallengePrefab[1].playAdsBtn"]["visible"], ui
PY
echo PASS
