#!/usr/bin/env bash
# Sets up the machine, builds the game with its assets, and starts it in the folder that holds material/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target velmoria
cd build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Velmoria under Xvfb (a virtual X server)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./velmoria
fi
exec ./velmoria
