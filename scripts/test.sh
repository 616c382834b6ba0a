#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test: the normal build with the Windows build run
# under Wine, a short fuzzing run of each loader, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen

bash scripts/build.sh build
bash scripts/build-windows.sh
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizer settings are built into the test programs (tests/support/SanitizerDefaults.cpp).

# 30 seconds of libFuzzer (clang) per loader; scripts/fuzz.sh SECONDS WORKERS for longer runs.
bash scripts/fuzz.sh 30 1

bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELMORIA_SANITIZE=ON
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
