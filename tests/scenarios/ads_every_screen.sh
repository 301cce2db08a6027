#!/usr/bin/env bash
# Every advert path of the screens not walked by the other advert scenarios, in one game on
# the house network with every kind filled: the app-open advert on the loading screen and
# on resume, the interstitials after the win popups, from the gameplay back and restart
# buttons and from the menu's play button (each once its 30 s gap has passed), and the
# rewarded adverts of the coin popup, of a collection tube and a theme sold for adverts and
# of a challenge card (replayed once won). Each one shows, pays what it promises once, and leaves one revenue line
# per paid impression (the chest, new-skin, win-bonus, help and spin adverts are checked
# the same way by their own scenarios).
# The challenge list is the packaged one with its first card moved to level 3, and the
# menu's challenge button opens from level 3 on (a copy of the assets), so the run stays
# short.
set -u
decant=$1 assets=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
levels_tool=$(dirname "$decant")/decant-levels

mkdir "$work/assets"
for entry in "$assets"/*; do ln -s "$(cd "$(dirname "$entry")" && pwd)/$(basename "$entry")" "$work/assets/"; done
rm "$work/assets/ChallengeData.json" "$work/assets/GameSettingScriptable.json"
python3 - "$assets" "$work/assets" <<'PY'
import json, sys
src, dst = sys.argv[1:]
challenges = json.load(open(f"{src}/ChallengeData.json"))
challenges[0]["level"] = 3
json.dump(challenges, open(f"{dst}/ChallengeData.json", "w"))
settings = json.load(open(f"{src}/GameSettingScriptable.json"))
settings["LevelUnlockChallnge"] = 3
json.dump(settings, open(f"{dst}/GameSettingScriptable.json", "w"))
PY

solve() {  # the taps that win packaged level $1, a pour every 2.3 s
  "$levels_tool" solve "$assets/levels/Lv_$1.json" | grep -E '^[0-9]+ [0-9]+$' \
    | while read -r from to; do printf 'tap-tube %s\nwait 0.3\ntap-tube %s\nwait 2\n' "$from" "$to"; done
}
close_after() { printf 'wait %s\ndump\npress UIHouseAd.closeBtn\nwait 0.5\ndump\n' "$1"; }

{
  for kind in appOpen interstitial rewarded banner native; do echo "ads fill $kind 1"; done
  echo "wait 7"; close_after 2.1                                   # app-open over the loading screen
  echo "wait 5"
  solve 1; echo "wait 8"; echo "press UIWinPopup._coinBtn"; echo "wait 1"
  solve 2; echo "wait 8"; echo "press UIWinPopup._coinBtn"; echo "wait 1"
  solve 3; echo "wait 6"; echo "press UIReviewPopup.laterBtn"; echo "wait 6"; echo "press UIWinPopup._noThank"
  echo "wait 1"; close_after 5                                   # interstitial after the win popup
  echo "wait 31"; echo "press UIGamePlay._backBtn"; echo "wait 1"; close_after 5   # interstitial on back
  echo "press UIMenuPanel._coinBtn"; echo "wait 0.5"; echo "dump"
  echo "press UICoinPopup._watchVideoBtn"; echo "wait 1"; close_after 10.1          # rewarded: coins
  echo "wait 2"; echo "press UIMenuPanel._shopBtn"; echo "wait 0.6"; echo "dump"
  echo "press UITubeItemPrefab[3].btn"; echo "wait 1"; close_after 10.1            # rewarded: collection tube
  echo "press UICollectionPanel.themeBtn"; echo "wait 0.5"; echo "dump"
  echo "press UIThemeItemPrefab[3].btn"; echo "wait 1"; close_after 10.1           # rewarded: collection theme
  echo "press UICollectionPanel._closeBtn"; echo "wait 0.5"
  echo "press UIMenuPanel._challengeBtn"; echo "wait 1"                  # the card bought, played and won,
  echo "press UIChallengePrefab[1].playCoinBtn"; echo "wait 2"; echo "press UIChallengePrefab[1].goBtn"
  echo "wait 1"; solve 3; echo "wait 9"; echo "press UIWinPopup._noThank"
  echo "wait 1"; close_after 5                                     # interstitial after the challenge's win
  echo "wait 4"; echo "dump"
  echo "press UIChallengePrefab[1].playAdsBtn"; echo "wait 1"; close_after 10.1    # then replayed for an advert
  echo "press UIChallengePanel.close"; echo "wait 1"
  echo "wait 31"; echo "press UIMenuPanel._playBtn"; echo "wait 1"; close_after 5  # interstitial on play
  echo "wait 31"; echo "press UIGamePlay._restartBtn"; echo "wait 1"; close_after 5  # interstitial on restart
  echo "wait 31"; echo "lifecycle pause"; echo "wait 1"; echo "lifecycle resume"; echo "wait 1"
  close_after 2.1                                                  # app-open on resume
} >"$work/play.txt"

"$decant" --headless --data-dir "$work/data" --assets "$work/assets" --seed 13 --script "$work/play.txt" \
  >"$work/out" 2>"$work/err" || fail "script exited $?: $(grep -E '^line' "$work/err" | tail -1)"

python3 - "$work/out" "$work/data/revenue.jsonl" "$assets/GameSettingScriptable.json" <<'PY' || fail "an advert path did not play out as expected"
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
(open_up, open_done, win_up, win_done, back_up, back_done, coin_popup, coin_up, coin_done, shop, item_up,
 item_done, themes, theme_up, theme_done, challenge_win_up, challenge_win_done, challenges, card_up, card_done, play_up, play_done, restart_up,
 restart_done, resume_up, resume_done) = dumps
kinds = lambda d: d["ads"]["house"]["kinds"]
shows = lambda d, kind: kinds(d)[kind]["shows"]
paid = lambda d, kind: kinds(d)[kind]["paid"]

def shown(up, done, kind, where):
    assert up["ads"]["house"]["showing"] == kind, (where, up["ads"]["house"])
    assert "UIHouseAd.panel" not in done["ui"], (where, "the advert is gone after its close")
    assert paid(done, kind) == paid(up, kind) and paid(up, kind) >= 1, (where, kinds(up)[kind])

shown(open_up, open_done, "appOpen", "loading screen")
assert open_up["timeScale"] == 0 and open_done["timeScale"] == 1, "the app-open advert holds the game time"
assert shows(open_done, "appOpen") == 1

shown(win_up, win_done, "interstitial", "win popup")
assert win_done["scene"] == "Main" and win_done["board"]["level"] == 4, win_done["board"]
shown(back_up, back_done, "interstitial", "gameplay back")
assert back_done["scene"] == "MainMenu" and shows(back_done, "interstitial") == 2

coins = coin_popup["counters"]["Coins"]
assert coin_popup["ui"]["UICoinPopup._watchVideoBtn"]["visible"]
shown(coin_up, coin_done, "rewarded", "coin popup")
assert coin_up["counters"]["Coins"] == coins, "nothing paid before the close"

def record(d, id):
    return next((r for r in d["player"]["collection"] if r["id"] == id), {"count": 0})
assert shop["ui"]["UITubeItemPrefab[3].adsTxt"]["visible"], shop["ui"]["UITubeItemPrefab[3].adsTxt"]
steps = record(shop, 6)["count"]
shown(item_up, item_done, "rewarded", "collection")
assert record(item_done, 6)["count"] == steps + 1, (record(shop, 6), record(item_done, 6))
assert themes["ui"]["UIThemeItemPrefab[3].adsTxt"]["text"] == "0/4", themes["ui"]["UIThemeItemPrefab[3].adsTxt"]
shown(theme_up, theme_done, "rewarded", "collection theme")
assert record(theme_done, 116)["count"] == record(themes, 116)["count"] + 1, record(theme_done, 116)
assert theme_done["ui"]["UIThemeItemPrefab[3].adsTxt"]["text"] == "1/4", theme_done["ui"]["UIThemeItemPrefab[3].adsTxt"]

shown(challenge_win_up, challenge_win_done, "interstitial", "challenge win popup")
assert challenges["ui"]["UIChallengePrefab[1].playAdsBtn"]["visible"], "a won challenge is replayed for an advert"
shown(card_up, card_done, "rewarded", "challenge card")
card = next(c for c in card_done["player"]["levelChallengeUnlock"] if c["level"] == 3)
assert card["hasPurchase"] and card_done["ui"]["UIChallengePrefab[1].goBtn"]["visible"], card

shown(play_up, play_done, "interstitial", "menu play")
assert play_done["scene"] == "Main", play_done["scene"]
shown(restart_up, restart_done, "interstitial", "gameplay restart")
assert shows(restart_done, "interstitial") == 5
shown(resume_up, resume_done, "appOpen", "resume")
assert shows(resume_done, "appOpen") == 2

# The coin popup's advert paid its amount once.
amount = json.load(open(sys.argv[3]))["CoinPopup"]
assert coin_done["counters"]["Coins"] == coins + amount, (coins, amount, coin_done["counters"])
assert shop["counters"]["Coins"] == coins + amount, "paid once"
assert shows(resume_done, "rewarded") == 4

# One revenue line per paid impression of every kind (banners and natives included).
reports = [json.loads(l) for l in open(sys.argv[2]) if l.strip()]
total = sum(k["paid"] for k in kinds(resume_done).values())
assert len(reports) == total and total >= 10, (len(reports), kinds(resume_done))
assert all(r["source"] == "admob_sdk" and r["currency"] == "USD" and r["revenue"] > 0 for r in reports), reports[:3]
PY
echo PASS
