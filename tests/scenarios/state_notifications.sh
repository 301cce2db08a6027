#!/usr/bin/env bash
# The reminder schedule through the real binary: a headless start at Wednesday
# 2026-12-23 07:59 keeps 14 reminders, twice a day from 08:00 that morning, with weekend
# texts exactly on Saturday and Sunday; `decant --notifications` lists them.
set -u
decant=$1 assets=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'frames 5\nlifecycle quit\n' |
  "$decant" --headless --data-dir "$data" --assets "$assets" --seed 4 --clock 2026-12-23T07:59 --script - \
    >/dev/null 2>"$data/stderr" || fail "headless start exited $?: $(cat "$data/stderr")"
"$decant" --notifications --data-dir "$data" >"$data/list" 2>"$data/stderr" || fail "--notifications exited $?"
python3 - "$data/list" <<'PY' || fail "$(cat "$data/list")"
import sys
lines = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
assert len(lines) == 14, len(lines)
times = [l[0] for l in lines]
assert times[0] == "2026-12-23T08:00 Wed" and times[1] == "2026-12-23T19:00 Wed", times[:2]
assert times[-1] == "2026-12-29T19:00 Tue", times[-1]
assert all(len(l) == 3 and l[1] and l[2] for l in lines)
weekend = {l[1] for l in lines if l[0].endswith(("Sat", "Sun"))}
weekday = {l[1] for l in lines if not l[0].endswith(("Sat", "Sun"))}
assert len(weekend) >= 2 and weekday and not weekend & weekday, (weekday, weekend)
PY
echo "state notifications: ok"
