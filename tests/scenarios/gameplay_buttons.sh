#!/usr/bin/env bash
# The gameplay screen on level 1 of a first start: the label, the help group hidden on the
# tutorial levels, the extra-tube button with an empty counter opening the help offer, an
# advert asked for with none ready granting nothing, too few coins opening the coin shop
# above the offer, the offer closed, the settings popup, restart starting the level afresh
# and back leaving for the menu.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$data/script" <<'SCRIPT'
wait 9
dump
tap-tube 1
press UIGamePlay._addTubeBtn
wait 0.5
dump
press UIMoreHelp.claimBtn
wait 0.3
dump
press UIMoreHelp.useCoinBtn
wait 0.5
dump
press UICoinPopup._closeBtn
wait 0.5
press UIMoreHelp._closeBtn
wait 0.5
dump
press UIGamePlay._settingBtn
wait 0.5
dump
press UISettingPopup._closeBtn
wait 0.5
press UIGamePlay._restartBtn
wait 0.5
dump
press UIGamePlay._backBtn
wait 0.5
dump
SCRIPT
"$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 3 --script "$data/script" >"$data/out" 2>"$data/err" \
  || fail "script exited $?: $(tail -3 "$data/err")"

python3 - "$data/out" <<'PY' || fail "dumps do not show the expected screen"
import json, sys
start, offer, advert, shop, closed, settings, restarted, menu = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]

ui = start["ui"]
assert start["scene"] == "Main" and start["board"]["level"] == 1, start["scene"]
assert ui["UIGamePlay._levelText"]["text"] == "Level 1", ui["UIGamePlay._levelText"]
assert not ui["UIGamePlay._undoBtn"]["visible"] and not ui["UIGamePlay._hintBtn"]["visible"], ui
assert ui["UIGamePlay._addTubeBtn"]["visible"] and ui["UIGamePlay._addTubeBtn"]["interactable"], ui
assert ui["UIGamePlay._tipAddTubeText"]["text"] == "0", ui["UIGamePlay._tipAddTubeText"]
assert not ui["UIMoreHelp.moreHelpPopup"]["visible"], ui["UIMoreHelp.moreHelpPopup"]

ui = offer["ui"]
assert ui["UIMoreHelp.moreHelpPopup"]["visible"], ui["UIMoreHelp.moreHelpPopup"]
assert ui["UIMoreHelp.iconAddTube"]["visible"], ui
assert not ui["UIMoreHelp.iconUndo"]["visible"] and not ui["UIMoreHelp.iconHint"]["visible"], ui
assert ui["UIMoreHelp.helpText"]["text"] == "x1", ui["UIMoreHelp.helpText"]
assert ui["UIMoreHelp.holderCoinTxt"]["text"] == str(offer["counters"]["Coins"]), ui["UIMoreHelp.holderCoinTxt"]
assert offer["board"]["pending"] == 1 and len(offer["board"]["tubes"]) == 2, offer["board"]
assert "ws_Btn" in offer["sound"]["sfx"], offer["sound"]

assert advert["counters"]["AddTubes"] == 0, advert["counters"]
assert advert["ui"]["UIMoreHelp.moreHelpPopup"]["visible"], "the offer stays open"

assert shop["ui"]["UICoinPopup._watchVideoBtn"]["visible"], "too few coins open the coin shop"
assert shop["counters"]["AddTubes"] == 0 and shop["counters"]["Coins"] == advert["counters"]["Coins"], shop["counters"]

assert not closed["ui"]["UIMoreHelp.moreHelpPopup"]["visible"], closed["ui"]["UIMoreHelp.moreHelpPopup"]
assert not closed["ui"]["UICoinPopup._watchVideoBtn"]["visible"], closed["ui"]["UICoinPopup._watchVideoBtn"]

assert settings["ui"]["UISettingPopup._closeBtn"]["visible"], "the settings popup opens over the level"

b = restarted["board"]
assert restarted["scene"] == "Main" and b["level"] == 1 and b["pending"] is None, b
assert [t["layers"] for t in b["tubes"]] == [[0, 0, 0], [0]], b["tubes"]

assert menu["scene"] == "MainMenu" and menu["board"] is None, menu["scene"]
PY
echo "gameplay buttons: ok"
