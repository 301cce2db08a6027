#!/usr/bin/env bash
# Configures and builds one configuration: scripts/build.sh [release|asan|web] [targets...]
# web builds the game for browsers with Emscripten into build-web/ (index.html, decant.js,
# decant.wasm, decant.data).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-release}; shift || true
configure=(cmake)
case "$config" in
  # Line tables only (-g1): backtraces, perf and sanitizer reports name the same functions,
  # files and lines as with full debug information, which takes a quarter of the compile
  # time; the variables are left out.
  release) dir="$root/build";      flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG") ;;
  asan)    dir="$root/build-asan"; flags=(-DCMAKE_BUILD_TYPE=Debug -DDECANT_SANITIZE=ON -DDECANT_BENCH=OFF) ;;
  web)     dir="$root/build-web";  flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O2)
           configure=(emcmake cmake)
           export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} ;;  # Emscripten's optimiser needs Debian's acorn
  *) echo "usage: scripts/build.sh [release|asan|web] [targets...]" >&2; exit 2 ;;
esac
# Ninja when the machine has it: it starts a library's files before the one it is built on
# has been linked. A directory keeps the generator it was first configured with.
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then flags+=(-G Ninja); fi
"${configure[@]}" -S "$root" -B "$dir" "${flags[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
