#!/usr/bin/env bash
# Brickfort's two set-up commands:
#   bash setup.sh play   install what the build needs, build, and start the game
#   bash setup.sh test   install what the build needs, build, and run every test
# As root it installs the Debian packages itself; any other user is told the one apt command to run.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-}"
if [[ "$mode" != play && "$mode" != test ]]; then
  echo "usage: bash setup.sh play|test" >&2
  exit 2
fi

packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libglm-dev libsqlite3-dev libpng-dev libcli11-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-dejavu-core desktop-file-utils appstream dpkg-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
  else
    echo "Brickfort needs these Debian packages. Install them once with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build="${BRICKFORT_BUILD_DIR:-build}"
jobs="$(nproc)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${BRICKFORT_CMAKE_ARGS:-}
cmake --build "$build" -j "$jobs"

if [[ "$mode" == play ]]; then
  exec "./$build/brickfort" "${@:2}"
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
