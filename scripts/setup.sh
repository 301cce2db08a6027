#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and the tests need, only when
# one is missing. Uses apt-get (through sudo when not root); fetches nothing else.
# `scripts/setup.sh web` adds what the browser build and its test need (Emscripten,
# Chromium, Node.js and npm).
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build mold
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libsqlite3-dev libcurl4-openssl-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3
)
if [ "${1:-}" = web ]; then
  packages=(emscripten ninja-build chromium fonts-dejavu-core nlohmann-json3-dev libstb-dev python3)
  # A Node.js from elsewhere (one that brings its own npm) serves as well as Debian's, and
  # Debian's npm package cannot be installed beside it.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
