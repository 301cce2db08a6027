#!/usr/bin/env bash
# Serves the browser build (scripts/build.sh web) on http://127.0.0.1:PORT/ (default 8080).
# Any static web server does; this one only listens on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8080}
dir="$root/build-web"
[ -f "$dir/index.html" ] || { echo "serve: no web build in $dir; run scripts/build.sh web first" >&2; exit 1; }
echo "serve: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
