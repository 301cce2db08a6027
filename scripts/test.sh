#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build, then the same tests under
# AddressSanitizer + UndefinedBehaviorSanitizer, then the browser build in headless
# Chromium (scripts/test-web.sh; DECANT_WEB_TESTS=0 leaves it out).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
# The render tests draw offscreen through Mesa; here a missing GL context fails them
# instead of skipping them.
export DECANT_EXPECT_GL=1
"$root/scripts/build.sh" release
# Twice as many release tests as cores: the end-to-end runs spend most of their time
# waiting for the disk's syncs. Under the sanitizers every test keeps a core busy.
ctest --test-dir "$root/build" --output-on-failure -j"$((2 * jobs))"
"$root/scripts/build.sh" asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"
if [ "${DECANT_WEB_TESTS:-1}" != 0 ]; then
  "$root/scripts/test-web.sh"
fi
