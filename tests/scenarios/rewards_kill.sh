#!/usr/bin/env bash
# Buying in the collection, killed at random moments: the coins and the bought item are one
# write, so after every kill the next start finds either both (coins down by the price,
# item owned) or neither. The player first wins levels 1 to 3 (10 coins at the third);
# the packaged catalogue is copied with skin 4 priced at those 10 coins.
#   bash rewards_kill.sh <decant> <assets-dir>      (KILL_ROUNDS=n for more rounds; default 5)
set -u
decant=$1 assets=$2
rounds=${KILL_ROUNDS:-5}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (round ${round:-0}): $*"; exit 1; }
levels_tool=$(dirname "$decant")/decant-levels
price=10

mkdir "$work/assets"
for entry in "$assets"/*; do ln -s "$(cd "$(dirname "$entry")" && pwd)/$(basename "$entry")" "$work/assets/"; done
rm "$work/assets/TubeData.json"
python3 - "$assets/TubeData.json" "$work/assets/TubeData.json" "$price" <<'PY'
import json, sys
tubes = json.load(open(sys.argv[1]))
for tube in tubes:
    if tube["id"] == 4: tube.update(unlocktype=1, value=int(sys.argv[3]))
json.dump(tubes, open(sys.argv[2], "w"))
PY

solve() {
  "$levels_tool" solve "$assets/levels/Lv_$1.json" | grep -E '^[0-9]+ [0-9]+$' \
    | while read -r from to; do printf 'tap-tube %s\nwait 0.3\ntap-tube %s\nwait 2\n' "$from" "$to"; done
}
{
  echo "wait 9"
  solve 1; echo "wait 8"; echo "press UIWinPopup._coinBtn"; echo "wait 1"
  solve 2; echo "wait 8"; echo "press UIWinPopup._coinBtn"; echo "wait 1"
  solve 3; echo "wait 6"; echo "press UIReviewPopup.laterBtn"; echo "wait 6"; echo "press UIWinPopup._noThank"; echo "wait 3"
  echo "lifecycle quit"
} >"$work/prepare.txt"
# From the menu: open the collection, buy skin 4 (second cell: owned first, then for sale).
printf 'wait 9\npress UIMenuPanel._shopBtn\nwait 0.6\npress UITubeItemPrefab[2].btn\nwait 2\nlifecycle quit\n' >"$work/buy.txt"
printf 'frames 2\ndump\n' >"$work/check.txt"

game() { "$decant" --headless --data-dir "$1" --assets "$work/assets" --seed 4 --script "$2"; }
game "$work/ready" "$work/prepare.txt" >/dev/null 2>"$work/prepare.err" || fail "preparing exited $?"

# The state a start finds: coins, and whether skin 4 is owned.
state() {
  game "$1" "$work/check.txt" 2>/dev/null | python3 -c '
import json, sys
d = json.loads([l for l in sys.stdin if l.startswith("{")][-1])
owned = any(r["id"] == 4 and r["count"] >= r["value"] for r in d["player"]["collection"])
print(d["counters"]["Coins"], int(owned))'
}
read -r coins owned < <(state "$work/ready")
[ "$coins" = "$price" ] && [ "$owned" = 0 ] || fail "prepared state is coins=$coins owned=$owned"

start=$(date +%s%N); cp -r "$work/ready" "$work/full"; game "$work/full" "$work/buy.txt" >/dev/null 2>&1; end=$(date +%s%N)
full_s=$(python3 -c "print(($end - $start) / 1e9)")
read -r coins owned < <(state "$work/full")
[ "$coins" = 0 ] && [ "$owned" = 1 ] || fail "an unkilled purchase left coins=$coins owned=$owned"

both=0 neither=0
for round in $(seq 1 "$rounds"); do
  rm -rf "$work/run"; cp -r "$work/ready" "$work/run"
  delay=$(python3 -c "import random; random.seed($round); print(random.uniform(0.45, 1.0) * $full_s)")
  python3 - "$delay" "$decant" "$work/run" "$work/assets" "$work/buy.txt" <<'PY'
import subprocess, sys, time
delay, decant, data, assets, script = sys.argv[1:]
game = subprocess.Popen([decant, "--headless", "--data-dir", data, "--assets", assets, "--seed", "4", "--script", script],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(float(delay))
game.kill()
game.wait()
PY
  read -r coins owned < <(state "$work/run")
  if [ "$coins" = 0 ] && [ "$owned" = 1 ]; then both=$((both + 1));
  elif [ "$coins" = "$price" ] && [ "$owned" = 0 ]; then neither=$((neither + 1));
  else fail "after a kill at ${delay}s: coins=$coins owned=$owned"; fi
done
echo "PASS ($rounds kills: $both after the purchase, $neither before it; a whole run takes ${full_s}s)"
