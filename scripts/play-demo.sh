#!/usr/bin/env bash
# Builds tessaly, builds the demo game from examples/demo and plays it: in a window when a display
# is there, otherwise headless for a few seconds of game time with a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release
build/release/tessaly build examples/demo -o build/demo
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  build/demo
else
  build/release/tessaly run --headless --steps 90 --screenshot 90:build/demo.png --audio-out build/demo.wav \
    --input examples/demo/flight.txt build/demo
  echo "No display here: played 90 steps headless, flying the ship with examples/demo/flight.txt; the last frame is build/demo.png, the sound build/demo.wav"
fi
