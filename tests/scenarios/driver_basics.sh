#!/usr/bin/env bash
# The headless driver end to end: a dump after one second, and the exit codes of bad
# arguments (2) and of a command that cannot run (3, naming its line).
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(printf 'wait 1\ndump\n' | "$decant" --headless --data-dir "$data" --assets "$assets" --seed 1 --script -) \
  || fail "script exited $?"
python3 - "$out" <<'PY' || fail "dump: $out"
import json, sys
d = json.loads(sys.argv[1])
assert d["frame"] == 60, d["frame"]
assert d["realTime"] == 1.0 and d["gameTime"] == 1.0 and d["timeScale"] == 1.0, d
assert isinstance(d["scene"], str) and "ui" in d
PY

"$decant" --headless --frobnicate >/dev/null 2>"$data/err"; code=$?
[ $code -eq 2 ] || fail "bad argument exited $code"
grep -q '^usage: decant' "$data/err" || fail "no usage line"

printf 'frames 2\nfly away\n' | "$decant" --headless --data-dir "$data" --assets "$assets" --script - 2>"$data/err"; code=$?
[ $code -eq 3 ] || fail "unknown command exited $code"
grep -q '^line 2:' "$data/err" || fail "message does not name line 2: $(cat "$data/err")"

printf 'dump\ntap-tube 99\n' | "$decant" --headless --data-dir "$data" --assets "$assets" --script - >/dev/null 2>"$data/err"; code=$?
[ $code -eq 3 ] || fail "missing tube exited $code"
grep -q '^line 2: no tube 99' "$data/err" || fail "tap-tube message: $(cat "$data/err")"
# Failures that must not read as success: a screenshot that cannot be written, a script
# that is a folder.
printf 'frames 2\nscreenshot /dev/full\n' | "$decant" --headless --data-dir "$data" --assets "$assets" --script - \
  >/dev/null 2>"$data/err"; code=$?
[ $code -eq 3 ] || fail "screenshot to a full device exited $code"
grep -q '^line 2: cannot write /dev/full' "$data/err" || fail "screenshot message: $(cat "$data/err")"
"$decant" --headless --data-dir "$data" --assets "$assets" --script "$data" >/dev/null 2>"$data/err"; code=$?
[ $code -eq 2 ] || fail "a folder as script exited $code"
grep -q "cannot read script" "$data/err" || fail "folder script message: $(cat "$data/err")"
echo "driver basics: ok"
