#!/usr/bin/env bash
# The browser build's test: sets up Emscripten and Chromium, builds build-web/, installs
# the test's npm packages (as locked in tests/web/package-lock.json) and plays the game in
# headless Chromium (tests/web/play_test.js), then checks the stores against damaged files
# in the page's storage (tests/web/stores_test.js).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" web
"$root/scripts/build.sh" web
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
node "$root/tests/web/play_test.js"
node "$root/tests/web/stores_test.js"
