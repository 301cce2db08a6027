#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments, many times in a row on one data
# dir, and checks after every kill that the next start opens its stores untouched (no
# recovery, no unreadable record) and that no counter write lost: every LevelUnlock a dump
# printed before the kill (so after the write had returned) is still there.
# A round plays level 1 (one pour wins it, raising LevelUnlock), pauses and quits; the kill
# falls anywhere in it: start-up, the first-run record, the switches, the reminder file,
# the win, the record saves. After a verified win the data dir starts over. After every
# kill the record and the counters must read as they can be: the stored record is the one
# the game shows, counters are whole and never negative, skin and theme are the first-run
# ones. The kill moments are fractions of a round drawn from a seed printed first
# (KILL_SEED=s repeats them); the run fails when fewer than a quarter of the rounds were
# really killed mid-run.
#   bash state_kill.sh <decant> <assets-dir>      (KILL_ROUNDS=n for more rounds; default 40)
set -u
decant=$1 assets=$2
rounds=${KILL_ROUNDS:-40}
seed=${KILL_SEED:-$(python3 -c "import random; print(random.randrange(1 << 31))")}
echo "state kill: seed $seed (KILL_SEED=$seed repeats these delays)"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
data=$work/data
fail() { echo "FAIL (round $round): $*"; exit 1; }

cat >"$work/round.txt" <<'SCRIPT'
frames 2
dump
wait 8.5
dump
tap-tube 1
tap-tube 0
wait 6
dump
lifecycle pause
dump
lifecycle resume
wait 1
dump
lifecycle quit
SCRIPT
printf 'frames 2\ndump\n' >"$work/check.txt"

run() {  # run SCRIPT OUT: the game on the shared data dir
  "$decant" --headless --data-dir "$data" --assets "$assets" --seed 5 --clock 2026-12-23T10:00 \
    --script "$1" >"$2" 2>>"$work/stderr"
}

# Starts a round and SIGKILLs it after DELAY seconds (unless it ended first); prints
# "killed", "ended SECONDS" with how long the round took, or "exited CODE" for a failure.
kill_after() {
  python3 - "$1" "$decant" "$data" "$assets" "$work/round.txt" "$work/killed.out" <<'PY'
import subprocess, sys, time
delay, decant, data, assets, script, out = sys.argv[1:]
with open(out, "w") as stdout, open(out + ".err", "w") as stderr:
    start = time.monotonic()
    game = subprocess.Popen([decant, "--headless", "--data-dir", data, "--assets", assets, "--seed", "5",
                             "--clock", "2026-12-23T10:00", "--script", script], stdout=stdout, stderr=stderr)
    try:
        game.wait(timeout=float(delay))
        ended = True
    except subprocess.TimeoutExpired:
        ended = False
    took = time.monotonic() - start
    game.kill()
    game.wait()
print("killed" if not ended else f"ended {took}" if game.returncode == 0 else f"exited {game.returncode}")
PY
}

# How long an unkilled round takes, so kills spread over all of it: the shortest round so
# far. A round's time is mostly the disk's syncs, and a busy moment of the machine
# stretches it several times over: three unkilled rounds first, and then every round that
# ended before its kill shortens it, so that rounds in a quieter moment are killed too.
round=0
full_ns=
for _ in 1 2 3; do
  rm -rf "$data"
  start=$(date +%s%N); run "$work/round.txt" "$work/full.out" || fail "a full round exited $?"; end=$(date +%s%N)
  [ -z "$full_ns" ] || [ $((end - start)) -lt "$full_ns" ] && full_ns=$((end - start))
done
full_s=$(python3 -c "print($full_ns / 1e9)")
python3 - "$work/full.out" <<'PY' || fail "a full round does not win level 1"
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
assert dumps[-1]["counters"]["LevelUnlock"] == 1, dumps[-1]["counters"]
PY
rm -rf "$data"

killed=0 wins=0 seen=0
fractions=$(python3 -c "
import random
r = random.Random($seed)
print(' '.join(str(r.random()) for _ in range($rounds)))")
set -- $fractions
for round in $(seq 1 "$rounds"); do
  delay=$(python3 -c "print($1 * $full_s)"); shift
  outcome=$(kill_after "$delay")
  case $outcome in
    killed) killed=$((killed + 1)) ;;
    exited*) fail "the round $outcome by itself ($(tail -3 "$work/killed.out.err"))" ;;
    *) full_s=$(python3 -c "print(min($full_s, ${outcome#ended }))") ;;
  esac
  : >"$work/stderr"
  run "$work/check.txt" "$work/check.out" || fail "the game does not start after the kill ($(cat "$work/stderr"))"
  grep -qi 'unusable\|cannot be used\|cannot be read' "$work/stderr" && fail "recovery after the kill: $(cat "$work/stderr")"
  ls "$data" 2>/dev/null | grep -q 'corrupt' && fail "a store file was moved aside"
  verdict=$(python3 - "$work/killed.out" "$work/check.out" "$data/decant.db" <<'PY'
import json, sqlite3, sys
def dumps(path):
    out = []
    for line in open(path, errors="replace"):
        try: out.append(json.loads(line))
        except ValueError: pass  # a line cut by the kill
    return out
before = [d["counters"]["LevelUnlock"] for d in dumps(sys.argv[1])]
after = dumps(sys.argv[2])
assert after, "no dump after restart"
counters = after[-1]["counters"]
now = counters["LevelUnlock"]
assert now >= max(before, default=0), f"LevelUnlock {now} after a dump showed {max(before)}"
assert all(isinstance(v, int) and v >= 0 for v in counters.values()), counters
assert counters["TubeCurrent"] == 1 and counters["ThemeCurrent"] == 111, counters
assert now <= 1, counters
player = after[-1]["player"]
assert player is not None, "no player record"
assert player["collection"], "the first-run grants are missing from the record"
db = sqlite3.connect(sys.argv[3])
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
keys = [k for (k,) in db.execute("SELECT key FROM prefs")]
assert "PlayerData" in keys and not any(k.startswith("PlayerData.unreadable") for k in keys), keys
stored = json.loads(db.execute("SELECT value FROM prefs WHERE key='PlayerData'").fetchone()[0])
assert stored == player, "the stored record is not the one the game shows"
print(("seen " if max(before, default=0) == 1 else "") + ("win" if now == 1 else "ok"))
PY
  ) || fail "$verdict"
  case $verdict in seen*) seen=$((seen + 1)) ;; esac
  case $verdict in *win) wins=$((wins + 1)); rm -rf "$data" ;; esac
done
[ $((killed * 4)) -ge "$rounds" ] || { round=all; fail "only $killed of $rounds rounds were killed mid-run (seed $seed)"; }
echo "state kill: $rounds rounds, $killed killed mid-run, $wins wins kept ($seen of them printed before the kill)," \
  "no store lost, no counter write lost (full round ${full_s}s)"
