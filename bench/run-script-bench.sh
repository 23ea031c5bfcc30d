#!/usr/bin/env bash
# Runs each script benchmark pair (NAME.tsl or the project folder NAME/ with tessaly, NAME.lua with
# lua5.4) interleaved, ROUNDS times (default 3), checks that both print the same checksum line and
# prints the median CPU time (user + system) of each and their ratio. CPU time rather than wall
# time keeps the figures steady when other work shares the machine. The last column is the ratio
# after taking away the median CPU time of a game that ends at once (script/startup.tsl): the
# runner's start-up, which Lua does not pay, apart from the script's own time.
# Usage: bench/run-script-bench.sh [ROUNDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
shift || true
tessaly=${TESSALY:-build/release/tessaly}
[[ -x "$tessaly" ]] || { echo "build the release first: cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release"; exit 1; }
command -v lua5.4 >/dev/null || { echo "lua5.4 is missing: apt-get install lua5.4"; exit 1; }
names=("$@")
if ((${#names[@]} == 0)); then
  for f in bench/script/*.lua; do names+=("$(basename "$f" .lua)"); done
fi

seconds() {
  local TIMEFORMAT='%U %S' times
  times=$( { time timeout 600 "$@" >"$out" 2>&1; } 2>&1 )
  awk -v t="$times" 'BEGIN { split(t, p, " "); printf "%.3f", p[1] + p[2] }'
}
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
out=$(mktemp)
starts=()
for ((r = 0; r < rounds; r++)); do starts+=("$(seconds "$tessaly" run --headless bench/script/startup.tsl)"); done
startup=$(median "${starts[@]}")
printf 'start-up of the runner: %.2fs\n' "$startup"
printf '%-14s %10s %10s %8s %14s\n' pair script lua ratio "w/o start-up"
for name in "${names[@]}"; do
  ts=() ls=()
  game="bench/script/$name.tsl"
  [[ -f "$game" ]] || game="bench/script/$name/"
  for ((r = 0; r < rounds; r++)); do
    ts+=("$(seconds "$tessaly" run --headless "$game")"); script_line=$(head -1 "$out")
    ls+=("$(seconds lua5.4 "bench/script/$name.lua")"); lua_line=$(head -1 "$out")
    [[ "$script_line" == "$lua_line" ]] || { echo "$name: checksums differ: '$script_line' vs '$lua_line'"; exit 1; }
  done
  t=$(median "${ts[@]}") l=$(median "${ls[@]}")
  awk -v n="$name" -v t="$t" -v l="$l" -v s="$startup" \
    'BEGIN { printf "%-14s %9.2fs %9.2fs %7.2fx %13.2fx\n", n, t, l, t / l, (t - s) / l }'
done
rm -f "$out"
