#!/usr/bin/env bash
# Fuzzes the game-data reader, the script compiler and interpreter, and the network frame
# decoders with clang's libFuzzer, a fixed number of runs each and at most SECONDS each (default
# 60; the frame decoders at most 30), seeded with the game data of built example games, script
# files and sample frames. Fails when a fuzzer finds a crash, leak or hang.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tessaly=${TESSALY:-build/test/tessaly}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON >/dev/null
cmake --build build/fuzz --target game_data_fuzz script_fuzz frame_fuzz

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
fuzz() {
  local target=$1 max_len=$2 runs=$3
  shift 3
  # A fixed seed and a bound on the runs make a run repeatable: the same binary explores the same
  # inputs in the same order, so a clean run here is clean everywhere.
  build/fuzz/fuzz/"$target" -seed=1 -runs="$runs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 "$@" 2>"build/fuzz/$target.log" || { tail -40 "build/fuzz/$target.log"; exit 1; }
  echo "$target: clean, $(grep -oE 'number_of_executed_units: [0-9]+' "build/fuzz/$target.log")"
}
script_corpus=build/fuzz/script-corpus
rm -rf "$script_corpus" && mkdir -p "$script_corpus"
fuzz game_data_fuzz 262144 500000 "$corpus"
fuzz script_fuzz 4096 150000 "$script_corpus" fuzz/script-seeds
frame_corpus=build/fuzz/frame-corpus
rm -rf "$frame_corpus" && mkdir -p "$frame_corpus"
seconds=$((seconds < 30 ? seconds : 30)) fuzz frame_fuzz 40000 300000 "$frame_corpus" fuzz/frame-seeds
