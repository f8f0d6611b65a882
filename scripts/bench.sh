#!/usr/bin/env bash
# Builds the release preset and runs every benchmark in three processes, each with the
# repetitions of all benchmarks in random order, then prints each figure beside its reference as
# the median ratio of the three processes and their spread. The memory figures run once in a
# process of their own, after the others. Extra arguments go to rod_bench (e.g.
# --benchmark_filter=Fill); ROD_RASTER_VECTOR=portable|avx2 caps the raster's vector path, and
# ROD_BENCH_PROCESSES changes the number of processes. The full results stay in
# build/release/bench/results-<path>-<n>.json, memory.json and plan-files.json.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh window bench

build="${ROD_BENCH_BUILD_DIR:-build/release}"
processes="${ROD_BENCH_PROCESSES:-3}"
cmake --preset release -B "$build" -DROD_BENCH=ON >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target rod_bench memory_bench \
  plan_file_memory_bench
path="${ROD_RASTER_VECTOR:-widest}"
grep -m1 'model name' /proc/cpuinfo || true
echo "vector extensions: $(grep -o 'avx512[a-z_0-9]*\|avx2' /proc/cpuinfo | sort -u | tr '\n' ' ')"
results=()
for n in $(seq 1 "$processes"); do
  out="$build/bench/results-$path-$n.json"
  # Repetitions of different benchmarks run in random order, so that a figure and its reference
  # meet the same load of a shared machine; each process lays out its memory afresh.
  QT_QPA_PLATFORM=offscreen "$build/bench/rod_bench" --benchmark_out="$out" \
    --benchmark_out_format=json --benchmark_enable_random_interleaving=true "$@" >/dev/null
  results+=("$out")
done
memory="$build/bench/memory.json"
QT_QPA_PLATFORM=offscreen "$build/bench/memory_bench" --benchmark_out="$memory" \
  --benchmark_out_format=json >/dev/null
# rodplan's files, each written by a process of its own whose peak memory the kernel reports.
"$build/bench/plan_file_memory_bench" --benchmark_out="$build/bench/plan-files.json" \
  --benchmark_out_format=json
echo
python3 bench/summary.py "${results[@]}" --memory "$memory"
