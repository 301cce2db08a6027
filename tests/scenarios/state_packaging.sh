#!/usr/bin/env bash
# A packaged catalogue or settings asset that cannot be read stops the headless game at
# start with a non-zero exit and a message naming the asset.
set -u
decant=$1 assets=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for broken in TubeData ChestData GameSettingScriptable; do
  rm -rf "$work/assets"; cp -r "$assets" "$work/assets"  # resources never follow links out of the folder
  printf '[{"id": 1,' >"$work/assets/$broken.json"
  printf 'frames 2\ndump\n' |
    "$decant" --headless --data-dir "$work/data" --assets "$work/assets" --script - >/dev/null 2>"$work/err"
  code=$?
  [ $code -ne 0 ] || fail "$broken broken: exit 0"
  grep -q "$broken" "$work/err" || fail "$broken broken: the message does not name it: $(cat "$work/err")"
done
echo "state packaging: ok"
