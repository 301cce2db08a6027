#!/usr/bin/env bash
# Fuzzes the readers of outside text with clang's libFuzzer under ASan + UBSan:
#   scripts/fuzz.sh [MINUTES] [HARNESS...]     (default: 15 minutes, every harness at once)
# Harnesses are tests/fuzz/fuzz_<name>.cpp. Each runs niced in parallel for MINUTES,
# starting from its seed corpus (tests/fuzz/corpus/<name>/, read only) and growing a
# working corpus in build-fuzz/corpus/<name>/; findings land in build-fuzz/findings/,
# logs in build-fuzz/<name>.log. Ends with one line per harness: executions and time,
# and exits 1 when any harness found something.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-15}; shift || true
dir="$root/build-fuzz"
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang libclang-rt-14-dev)" >&2; exit 2; }

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do harnesses+=("$(basename "$f" .cpp | sed 's/^fuzz_//')"); done
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDECANT_SANITIZE=ON \
  -DDECANT_FUZZ=ON -DDECANT_BENCH=OFF >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=(--target "fuzz_$h"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}" >/dev/null

mkdir -p "$dir/findings"
pids=()
for h in "${harnesses[@]}"; do
  mkdir -p "$dir/corpus/$h"
  nice "$dir/fuzz_$h" -max_total_time=$((minutes * 60)) -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$dir/findings/$h-" "$dir/corpus/$h" "$root/tests/fuzz/corpus/$h" >"$dir/$h.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  wait "${pids[$i]}" || status=1
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$h.log" | grep -o '[0-9]*$' || echo "?")
  seconds=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$dir/$h.log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "?")
  echo "fuzz $h: $runs executions in ${seconds}s ($(ls "$dir/findings" | grep -c "^$h-" || true) findings)"
done
exit $status
