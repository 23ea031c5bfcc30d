#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer, runs every unit and
# end-to-end test, then fuzzes the game-file reader for a fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALY_TESTS=ON -DTESSALY_SANITIZE=ON >/dev/null
cmake --build build/test
# The leak checker's thread tracer now and then crashes at exit of a process that ran the software
# OpenGL driver's threads, after every test in it passed; a second run tells that from a failure.
ctest --test-dir build/test --output-on-failure -j2 --repeat until-pass:2
scripts/fuzz.sh 60
