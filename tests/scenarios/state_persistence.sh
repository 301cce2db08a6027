#!/usr/bin/env bash
# The player record through the real binary on one data dir: the first run makes it with
# its first-run grants and stores it at once, a second run reads the same record back,
# unknown keys are ignored and missing ones keep their defaults, and a record that cannot
# be read is kept aside while the game starts afresh.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() {  # run OUT: start, two dumps (start and after loading), quit
  printf 'frames 2\ndump\nwait 8.5\ndump\nlifecycle quit\n' |
    "$decant" --headless --data-dir "$data" --assets "$assets" --seed 2 --clock 2026-12-23T10:00 --script - \
      >"$1" 2>"$data/stderr" || fail "run exited $?: $(cat "$data/stderr")"
}
sql() { python3 - "$data/decant.db" "$@"; }

run "$data/first.out"
python3 - "$data/first.out" "$assets" "$data/decant.db" <<'PY' || fail "first run"
import json, sqlite3, sys
start, loaded = [json.loads(l) for l in open(sys.argv[1])]
assets = sys.argv[2]
c = start["counters"]
assert c == {"Coins": 0, "Hints": 0, "Undos": 0, "AddTubes": 0, "LevelUnlock": 0,
             "TubeCurrent": 1, "ThemeCurrent": 111}, c
tubes = json.load(open(f"{assets}/TubeData.json"))
themes = json.load(open(f"{assets}/ThemeData.json"))
chests = json.load(open(f"{assets}/ChestData.json"))
player = start["player"]
assert [e["id"] for e in player["collection"]] == [i["id"] for i in tubes + themes if i["value"] == 0], player
assert all(e["HasUnlock"] and e["count"] == 0 for e in player["collection"])
assert len(player["chestCollection"]) == len([ch for ch in chests if ch["level"] == 0])
stored = sqlite3.connect(sys.argv[3]).execute("SELECT value FROM prefs WHERE key='PlayerData'").fetchone()
assert stored and json.loads(stored[0]) == player, "the first-run record is not stored at once"
assert loaded["scene"] == "Main" and loaded["board"]["level"] == 1, (loaded["scene"], loaded["board"])
PY

run "$data/second.out"
python3 - "$data/first.out" "$data/second.out" <<'PY' || fail "second run"
import json, sys
first = [json.loads(l) for l in open(sys.argv[1])]
second = [json.loads(l) for l in open(sys.argv[2])]
assert second[0]["player"] == first[0]["player"], "the second start reads another record"
assert second[1]["scene"] == "Main", "still no level won: level 1 again"
PY

# A stored record with an unknown key and without most keys.
sql <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE prefs SET value=? WHERE key='PlayerData'",
           ('{"sound":false,"tempChest":4,"fromTheFuture":[1,2,3]}',))
db.commit()
PY
run "$data/third.out"
python3 - "$data/third.out" <<'PY' || fail "unknown and missing keys"
import json, sys
player = json.loads(open(sys.argv[1]).readline())["player"]
assert player["sound"] is False and player["tempChest"] == 4, player
assert player["music"] is True and player["vibrations"] is True and player["collection"] == [], player
assert "fromTheFuture" not in player
PY

# A record that cannot be read: kept aside, a fresh one made, the game starts.
sql <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE prefs SET value=? WHERE key='PlayerData'", ('{"sound": tru',))
db.commit()
PY
run "$data/fourth.out"
grep -q 'PlayerData.unreadable' "$data/stderr" || fail "no log line names where the bad record went"
sql <<'PY' || fail "the unreadable record was not kept aside"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = dict(db.execute("SELECT key, value FROM prefs WHERE key LIKE 'PlayerData%'"))
assert rows["PlayerData.unreadable"] == '{"sound": tru', rows
assert json.loads(rows["PlayerData"])["collection"], "no fresh record with its grants"
PY
echo "state persistence: ok"
