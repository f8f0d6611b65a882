#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each for a bounded time, 40 seconds
# unless ROD_FUZZ_SECONDS says otherwise, starting from its committed corpus in fuzz/corpus/.
# Inputs that add coverage go to the build folder, never into the committed corpus. A finding
# ends the run with a failure; the input that caused it is written to <build>/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh window fuzz

seconds="${ROD_FUZZ_SECONDS:-40}"
# Leak suppressions for system libraries only, as for the sanitizer preset's tests.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
build="${ROD_FUZZ_BUILD_DIR:-build/fuzz}"
cmake --preset fuzz -B "$build" >/dev/null
fuzzers=(rod pattern layout layout_loader output widget plan_json plan_csv plan_output)
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${fuzzers[@]/%/_fuzzer}"

findings="$build/fuzz/findings"
mkdir -p "$findings"
# A rod input of 256 bytes holds several operations with lists of dozens of lengths (and a
# count for far longer ones); layouts may be up to 1 MB; an output's tree of 4 KB holds dozens
# of controls and images with their operations; a widget input of 512 bytes, a few dozen
# setters, resizes and probes; 64 KB of a plan holds hundreds of patterns, and 16 KB the few
# dozen that the plan output fuzzer draws.
declare -A options=([rod]="-max_len=256" [pattern]="" [layout]="-max_len=1048576"
  [layout_loader]="-max_len=1048576" [output]="-max_len=4096" [widget]="-max_len=512"
  [plan_json]="-max_len=65536" [plan_csv]="-max_len=65536" [plan_output]="-max_len=16384")
# The loader starts from the parser's layouts.
declare -A seeds=([layout_loader]=layout)
for name in "${fuzzers[@]}"; do
  echo "=== fuzz $name (${seconds} s) ==="
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086
  "$build/fuzz/${name}_fuzzer" ${options[$name]} -max_total_time="$seconds" -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" "$corpus" "fuzz/corpus/${seeds[$name]:-$name}"
done
