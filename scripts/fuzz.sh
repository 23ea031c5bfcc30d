#!/usr/bin/env bash
# Fuzzes the game-data reader for SECONDS (default 60) with clang's libFuzzer, seeded with the game
# data of built example games. Fails when the fuzzer finds a crash, leak or hang.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tessaly=${TESSALY:-build/test/tessaly}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON >/dev/null
cmake --build build/fuzz --target game_data_fuzz

corpus=build/fuzz/corpus
rm -rf "$corpus" && mkdir -p "$corpus"
runner_size=$(stat -c %s "$tessaly")
offset=131072
(( runner_size > offset )) && offset=$(( 131072 + (runner_size - 131072 + 511) / 512 * 512 ))
for project in examples/*/ tests/builder/projects/*/; do
  [[ -f "$project/game.json" ]] || continue
  name=$(basename "$project")
  "$tessaly" build "$project" -o "build/fuzz/$name.game" >/dev/null
  tail -c +$((offset + 1)) "build/fuzz/$name.game" > "$corpus/$name"
done
build/fuzz/fuzz/game_data_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=262144 -print_final_stats=1 "$corpus" 2>build/fuzz/fuzz.log || { tail -40 build/fuzz/fuzz.log; exit 1; }
grep -E 'stat::number_of_executed_units' build/fuzz/fuzz.log || true
echo "fuzzing: clean for ${seconds}s"
