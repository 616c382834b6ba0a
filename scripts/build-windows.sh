#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows with mingw-w64: build-windows/velmoria.exe with the
# material/ tree beside it. build-windows.sh [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
# The asset generator runs on this machine: a native build of it alone.
cmake -S . -B build-windows/host -G Ninja -DVELMORIA_TESTS=OFF >/dev/null
cmake --build build-windows/host --target assetgen
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DVELMORIA_HOST_ASSETGEN="$PWD/build-windows/host/tools/assetgen/assetgen" "$@" >/dev/null
cmake --build build-windows
