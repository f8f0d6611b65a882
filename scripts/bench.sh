#!/usr/bin/env bash
# Builds the release preset and runs every benchmark once, then prints each figure beside its
# reference as a ratio. The memory figures run in a process of their own, after the others.
# Extra arguments go to rod_bench (e.g. --benchmark_filter=Fill). The full results stay in
# build/release/bench/results.json and memory.json.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh window bench

build="${ROD_BENCH_BUILD_DIR:-build/release}"
cmake --preset release -B "$build" -DROD_BENCH=ON >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target rod_bench memory_bench
results="$build/bench/results.json"
memory="$build/bench/memory.json"
# Repetitions of different benchmarks run in random order, so that a figure and its reference
# meet the same load of a shared machine.
QT_QPA_PLATFORM=offscreen "$build/bench/rod_bench" --benchmark_out="$results" \
  --benchmark_out_format=json --benchmark_enable_random_interleaving=true "$@"
QT_QPA_PLATFORM=offscreen "$build/bench/memory_bench" --benchmark_out="$memory" \
  --benchmark_out_format=json
echo
python3 bench/summary.py "$results" "$memory"
