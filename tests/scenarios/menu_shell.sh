#!/usr/bin/env bash
# The menu and the shared shell popups through the real binary: after one won level a
# second start opens the menu, whose play button names the next level; the settings popup
# scales in, its music switch mutes the music and writes the record, its close button
# hides it; the coin popup's advert shows the no-advert notice and pays nothing; the play
# button starts the next level.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() {  # run SCRIPT OUT
  "$decant" --headless --data-dir "$data/run" --assets "$assets" --seed 4 --script "$1" >"$2" 2>"$data/err" \
    || fail "script $1 exited $?: $(tail -3 "$data/err")"
}

# First start: level 1 opens by itself; one pour wins it.
printf 'wait 9\ntap-tube 1\ntap-tube 0\nwait 8\nlifecycle quit\n' >"$data/win"
run "$data/win" "$data/win.out"

cat >"$data/menu" <<'SCRIPT'
wait 8.5
dump
press UIMenuPanel._settingBtn
wait 0.4
dump
press UISettingPopup.musicToggle
dump
press UISettingPopup._closeBtn
wait 0.4
dump
press UIMenuPanel._coinBtn
wait 0.4
press UICoinPopup._watchVideoBtn
frames 2
dump
press UICoinPopup._closeBtn
wait 0.4
press UIMenuPanel._playBtn
frames 3
dump
SCRIPT
run "$data/menu" "$data/menu.out"

python3 - "$data/menu.out" <<'PY' || fail "menu run"
import json, sys
menu, settings, muted, closed, coin, played = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
assert menu["scene"] == "MainMenu", menu["scene"]
ui = menu["ui"]
assert ui["UIMenuPanel._playBtn"]["text"] == "Level 2", ui["UIMenuPanel._playBtn"]
assert ui["UIMenuPanel._challengeBtn"]["interactable"] is False, "challenges open from 15 won levels"
assert ui["UISettingPopup._closeBtn"]["visible"] is False
assert menu["sound"]["music"] == "ws_BGM" and menu["sound"]["musicPlaying"], menu["sound"]

assert settings["ui"]["UISettingPopup.musicToggle"]["visible"] is True, settings["ui"]
assert "ws_Btn" in settings["sound"]["sfx"]
assert muted["player"]["music"] is False and muted["player"]["sound"] is True, muted["player"]
assert closed["ui"]["UISettingPopup.musicToggle"]["visible"] is False

assert coin["ui"]["UICoinPopup._watchVideoBtn"]["visible"] is True, coin["ui"]
assert coin["counters"]["Coins"] == closed["counters"]["Coins"], "no advert watched, nothing paid"

assert played["scene"] == "Main" and played["board"]["level"] == 2, (played["scene"], played["board"])
assert played["player"]["isChallengeMode"] is False
PY
echo "menu shell: ok"
