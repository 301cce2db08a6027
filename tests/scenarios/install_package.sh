#!/usr/bin/env bash
# The game as a player installs it. `cmake --install` into a fresh prefix gives bin/decant,
# the assets under share/decant, the desktop entry and the hicolor icons (PNGs of their
# stated size); the .deb CPack makes declares its dependencies and unpacks (dpkg-deb -x)
# to the same tree under usr/. Each installed binary prints its version, and starts with
# no --assets flag on the assets installed beside it: a level changed there is the one
# it plays, not the one of the source tree it was built from.
set -u
decant=$1 assets=$2
build=$(dirname "$decant")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(tail -3 "$work/install.log")"
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || fail "cpack: $(tail -3 "$work/cpack.log")"
deb=$(ls "$work"/deb/decant_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb: $(tail -3 "$work/cpack.log")"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x $deb"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libcurl4 libgles2 fonts-dejavu-core; do
  case "$depends" in *"$need"*) ;; *) fail ".deb does not depend on $need: $depends" ;; esac
done

check_tree() {  # check_tree ROOT (the prefix: bin/, share/)
  local root=$1
  [ -x "$root/bin/decant" ] || fail "$root/bin/decant is missing"
  [ -f "$root/share/decant/GameSettingScriptable.json" ] && [ -f "$root/share/decant/levels/Lv_1.json" ] \
    || fail "$root/share/decant holds no assets"
  local entry=$root/share/applications/decant.desktop
  for line in "Type=Application" "Exec=decant" "Icon=decant" "Categories=Game;LogicGame;"; do
    grep -qx "$line" "$entry" 2>/dev/null || fail "$entry lacks $line"
  done
  python3 - "$root/share/icons/hicolor" <<'PY' || fail "the installed icons are not PNGs of their size"
import struct, sys
for size in (16, 32, 48, 64, 128, 256):
    data = open(f"{sys.argv[1]}/{size}x{size}/apps/decant.png", "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", size
    width, height = struct.unpack(">II", data[16:24])
    assert (width, height) == (size, size), (size, width, height)
PY
  "$root/bin/decant" --version | grep -Eq '^decant [0-9]+\.[0-9]+\.[0-9]+ \(commit [0-9a-z-]+\)$' \
    || fail "$root/bin/decant --version: $("$root/bin/decant" --version 2>&1)"
  # Level 1 of the installed assets becomes a board of three tubes.
  printf '{"no":1,"map":[{"values":[0,0]},{"values":[0]},{"values":[0]}]}\n' >"$root/share/decant/levels/Lv_1.json"
}

play() {  # play ROOT NAME: the installed binary's headless run, its dump in $work/NAME.out
  printf 'wait 9\ndump\n' | "$1/bin/decant" --headless --data-dir "$work/data-$2" --seed 3 --script - \
    >"$work/$2.out" 2>"$work/$2.err" || fail "$1/bin/decant exited $?: $(tail -3 "$work/$2.err")"
}

played() {  # played ROOT NAME
  python3 - "$work/$2.out" <<'PY' || fail "$1/bin/decant did not play its own installed assets"
import json, sys
dump = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert dump["board"]["level"] == 1, dump["board"]
assert [t["layers"] for t in dump["board"]["tubes"]] == [[0, 0], [0], [0]], dump["board"]["tubes"]
PY
}
check_tree "$work/prefix"
check_tree "$work/root/usr"
# Both trees play at once: each run is mostly the loading screen's seconds.
play "$work/prefix" prefix & first=$!
play "$work/root/usr" deb & second=$!
wait $first || exit 1
wait $second || exit 1
played "$work/prefix" prefix
played "$work/root/usr" deb
echo PASS
