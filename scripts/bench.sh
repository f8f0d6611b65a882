#!/usr/bin/env bash
# Builds the release preset and runs every benchmark once, then prints each figure beside its
# reference as a ratio. Extra arguments go to the benchmark program (e.g.
# --benchmark_filter=Fill). The full results stay in build/release/bench/results.json.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build="${ROD_BENCH_BUILD_DIR:-build/release}"
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target rod_bench
results="$build/bench/results.json"
# Repetitions of different benchmarks run in random order, so that a figure and its reference
# meet the same load of a shared machine.
QT_QPA_PLATFORM=offscreen "$build/bench/rod_bench" --benchmark_out="$results" \
  --benchmark_out_format=json --benchmark_enable_random_interleaving=true "$@"
echo
python3 bench/summary.py "$results"
