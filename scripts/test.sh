#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer, runs every unit and
# end-to-end test, then fuzzes the game-file reader for a fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALY_TESTS=ON -DTESSALY_SANITIZE=ON >/dev/null
cmake --build build/test
# A test whose only fault is the leak checker's tracer crashing at exit is run once more, by name;
# any other failure fails the run (scripts/known-flaky.py).
if ! ctest --test-dir build/test --output-on-failure -j2 --output-junit "$PWD/build/test/results.xml"; then
  retry=$(python3 scripts/known-flaky.py build/test/results.xml)
  [[ -n "$retry" ]] || exit 1
  echo "running again after the leak checker's tracer crashed: $retry"
  ctest --test-dir build/test --output-on-failure -R "$retry"
fi
scripts/fuzz.sh 60
