#!/usr/bin/env bash
# Progress that cannot be kept is never reported as success: a store another program
# holds locked while a level is won, and a data dir that cannot be used, end the headless
# run with exit 4 and say why on stderr; --ephemeral asks for stores in memory and ends 0.
# The locked store keeps its earlier progress and is never moved aside.
set -u
decant=$1 assets=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
win='frames 2\nwait 8.5\ntap-tube 1\ntap-tube 0\nwait 6\ndump\n'
run() {  # run DATA-DIR [more arguments]: level 1 won, its last dump in $work/out
  local data=$1; shift
  printf "$win" | "$decant" --headless --data-dir "$data" --assets "$assets" --seed 5 "$@" --script - \
    >"$work/out" 2>"$work/err"
}

# A store locked for writing by another program while the record is saved.
run "$work/data" || fail "first run exited $?"
python3 - "$work/data/decant.db" "$decant" "$assets" "$work" <<'PY' || fail "locked store"
import sqlite3, subprocess, sys
db_path, decant, assets, work = sys.argv[1:]
holder = sqlite3.connect(db_path, isolation_level=None)
holder.execute("BEGIN IMMEDIATE")
game = subprocess.run([decant, "--headless", "--data-dir", work + "/data", "--assets", assets, "--seed", "5",
                       "--script", "-"], input=b"frames 2\nlifecycle pause\nframes 2\n", capture_output=True)
holder.execute("ROLLBACK")
err = game.stderr.decode()
assert game.returncode == 4, (game.returncode, err[-2000:])
assert "cannot write key" in err and "the run ended with progress not saved" in err, err[-2000:]
value = holder.execute("SELECT value FROM prefs WHERE key='LevelUnlock'").fetchone()
assert value == (1,), value  # the first run's win is still there
PY
ls "$work/data" | grep -q corrupt && fail "the locked store was moved aside"

# A data dir that cannot be made (a file stands in its place).
: >"$work/not-a-dir"
run "$work/not-a-dir"; code=$?
[ $code -eq 4 ] || fail "unusable data dir exited $code"
grep -q '^decant: progress is not saved: ' "$work/err" || fail "no message at start: $(cat "$work/err")"

# Asked for on purpose.
run "$work/not-a-dir" --ephemeral; code=$?
[ $code -eq 0 ] || fail "--ephemeral exited $code: $(tail -3 "$work/err")"
grep -q 'progress is not saved' "$work/err" && fail "--ephemeral warned: $(cat "$work/err")"
echo "store trouble: ok"
