#!/usr/bin/env bash
# The reward loop from a fresh start: levels won by their solver's pours until a chest
# (level 4), a skin (5, the first reward: free) and a theme (6, for an advert) are reached;
# the chest is opened and doubled by a rewarded house advert, the skin taken, the theme
# taken for an advert, a coin item bought and selected in the collection, and the next
# board starts with it. A second run on the same data dir finds the counters and the
# record as they were left.
# The catalogues are the packaged ones with three rewards moved earlier (a copy of the
# assets), so the run stays short:  bash rewards_loop.sh <decant> <assets-dir> [docs-dir]
# With a docs dir, the screens are also written there as PNGs.
set -u
decant=$1 assets=$2 shots=${3:-}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
levels_tool=$(dirname "$decant")/decant-levels

mkdir "$work/assets"
for entry in "$assets"/*; do ln -s "$(cd "$(dirname "$entry")" && pwd)/$(basename "$entry")" "$work/assets/"; done
rm "$work/assets/TubeData.json" "$work/assets/ThemeData.json"
python3 - "$assets" "$work/assets" <<'PY'
import json, sys
src, dst = sys.argv[1:]
tubes = json.load(open(f"{src}/TubeData.json"))
themes = json.load(open(f"{src}/ThemeData.json"))
for tube in tubes:
    if tube["id"] == 2: tube.update(unlocktype=0, value=5)    # skin at level 5
    if tube["id"] == 4: tube.update(unlocktype=1, value=40)   # sold for 40 coins
for theme in themes:
    if theme["id"] == 112: theme.update(unlocktype=0, value=6)  # theme at level 6
json.dump(tubes, open(f"{dst}/TubeData.json", "w"))
json.dump(themes, open(f"{dst}/ThemeData.json", "w"))
PY

solve() {  # the taps that win packaged level $1, a pour every 2.3 s
  "$levels_tool" solve "$assets/levels/Lv_$1.json" | grep -E '^[0-9]+ [0-9]+$' \
    | while read -r from to; do printf 'tap-tube %s\nwait 0.3\ntap-tube %s\nwait 2\n' "$from" "$to"; done
}
shot() { [ -n "$shots" ] && echo "screenshot $shots/$1"; }

{
  echo "ads fill rewarded 1"; echo "wait 9"
  solve 1; echo "wait 8"; echo "press UIWinPopup._coinBtn"; echo "wait 1"
  solve 2; echo "wait 8"; echo "press UIWinPopup._coinBtn"; echo "wait 1"
  solve 3; echo "wait 6"; echo "press UIReviewPopup.laterBtn"; echo "wait 6"; echo "press UIWinPopup._noThank"; echo "wait 3"
  solve 4; echo "wait 6.9"; shot claim-chest-popup.png; echo "wait 3"
  echo "dump"; echo "press UIClaimChestPopup.claimBtn"; echo "wait 11"; echo "press UIHouseAd.closeBtn"; echo "wait 0.6"
  echo "dump"; echo "wait 3"; echo "press UIWinPopup._noThank"; echo "wait 3"
  solve 5; echo "wait 8"; shot new-skin-offer.png; echo "dump"; echo "press UINewSkinPopup._selectBtn"
  echo "wait 0.5"; echo "press UIWinPopup._noThank"; echo "wait 3"
  solve 6; echo "wait 8"; echo "dump"; echo "press UINewSkinPopup._selectBtn"; echo "wait 11"; echo "press UIHouseAd.closeBtn"
  echo "wait 0.5"; echo "press UIWinPopup._noThank"; echo "wait 3"
  echo "press UIGamePlay._backBtn"; echo "wait 2"
  echo "press UIMenuPanel._chestBtn"; echo "wait 0.5"; shot chest-popup.png; echo "dump"
  echo "press UIChestPopup.continueBtn"; echo "wait 0.5"
  echo "press UIMenuPanel._shopBtn"; echo "wait 0.6"; echo "dump"
  echo "press UITubeItemPrefab[3].btn"; echo "wait 0.5"; echo "dump"; echo "wait 1.5"
  echo "press UITubeItemPrefab[3].btn"; echo "wait 0.3"; shot collection-tubes.png; echo "dump"
  echo "press UICollectionPanel.themeBtn"; echo "wait 0.3"; shot collection-themes.png
  echo "press UICollectionPanel._closeBtn"; echo "press UIMenuPanel._playBtn"; echo "wait 3"; echo "dump"
  echo "lifecycle quit"
} >"$work/play.txt"
printf 'frames 2\ndump\n' >"$work/again.txt"

run() { "$decant" --headless --data-dir "$work/data" --assets "$work/assets" --seed 11 --script "$1" >"$2" 2>"$2.err" \
  || fail "$1 exited $?: $(grep -E '^line' "$2.err" | tail -1)"; }
run "$work/play.txt" "$work/play.out"
run "$work/again.txt" "$work/again.out"

python3 - "$work/play.out" "$work/again.out" "$work/data/revenue.jsonl" <<'PY' || fail "the reward loop did not leave the game as expected"
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
claim, doubled, skin, theme, chest, shop, bought, selected, board = dumps
again = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")][-1]
ui = lambda d, name: d["ui"][name]
def record(d, id):
    return next((r for r in d["player"]["collection"] if r["id"] == id), None)

# The chest of level 4 (2 undos, 1 hint, 30 coins) was paid when it was recorded.
assert claim["player"]["tempChest"] == 4 and claim["counters"]["Undos"] == 2 and claim["counters"]["Hints"] == 1, claim["counters"]
assert ui(claim, "UIClaimChestPopup.coinIcon")["text"] == "x30", ui(claim, "UIClaimChestPopup.coinIcon")
assert ui(claim, "UIClaimChestPopup.claimBtn")["visible"]
# The advert doubled it once, after it closed.
assert doubled["counters"]["Undos"] == 4 and doubled["counters"]["Hints"] == 2, doubled["counters"]
assert doubled["counters"]["Coins"] == claim["counters"]["Coins"] + 30, (claim["counters"], doubled["counters"])
# The first reward is free: no advert mark; the theme after it asks for an advert.
assert ui(skin, "UINewSkinPopup._selectBtn")["visible"] and not ui(skin, "UINewSkinPopup.adsIcon")["visible"]
assert ui(theme, "UINewSkinPopup.adsIcon")["visible"], ui(theme, "UINewSkinPopup.adsIcon")
assert theme["counters"]["TubeCurrent"] == 2 and record(theme, 2)["count"] == 5, record(theme, 2)
# The chest popup waits for the next chest.
assert ui(chest, "UIChestPopup.reachText")["text"] == "Clear level 10 to open!!!", ui(chest, "UIChestPopup.reachText")
# The collection: owned first, then for sale and advert items, then level locks.
assert ui(shop, "UITubeItemPrefab[3].priceTxt") == {"visible": True, "text": "40"}, ui(shop, "UITubeItemPrefab[3].priceTxt")
# The theme came with the advert and is in use.
assert shop["counters"]["ThemeCurrent"] == 112 and record(shop, 112)["count"] == 6, record(shop, 112)
coins = shop["counters"]["Coins"]
assert coins == 100, shop["counters"]
assert bought["counters"]["Coins"] == coins - 40 and record(bought, 4)["count"] == 40, (bought["counters"], record(bought, 4))
assert selected["counters"]["TubeCurrent"] == 4 and ui(selected, "UITubeItemPrefab[3].selectOutLine")["visible"]
assert board["scene"] == "Main" and board["board"]["level"] == 7, board["board"]
# A new run finds it all again.
assert again["counters"]["Coins"] == coins - 40 and again["counters"]["TubeCurrent"] == 4, again["counters"]
assert again["counters"]["LevelUnlock"] == 6 and again["player"]["tempChest"] == 4, again["counters"]
assert record(again, 4)["count"] == 40 and record(again, 2)["count"] == 5
assert again["counters"]["ThemeCurrent"] == 112 and record(again, 112)["count"] == 6, record(again, 112)
assert again["counters"]["Undos"] == 4 and again["counters"]["Hints"] == 2, again["counters"]
# The chest's and the theme's adverts each left a revenue line (rewarded was the only fill).
kinds = board["ads"]["house"]["kinds"]
reports = [l for l in open(sys.argv[3]) if l.strip()]
assert kinds["rewarded"]["paid"] == 2 and len(reports) == sum(k["paid"] for k in kinds.values()), (reports, kinds)
PY
echo PASS
