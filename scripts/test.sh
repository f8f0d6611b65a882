#!/usr/bin/env bash
# Builds and runs every test: the layer check (scripts/check-layers.sh), the suite in a debug build, then again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer; a release build; the package checks
# (scripts/check-package.sh); then each fuzzer. Every build treats a warning as an error. The
# real-window tests get a virtual X display. CMAKE_BUILD_PARALLEL_LEVEL limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh window test bench fuzz
source scripts/xvfb.sh
trap stop_xvfb EXIT
start_xvfb
export ROD_X_DISPLAY="$DISPLAY"
unset DISPLAY

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
echo "=== layers ==="
scripts/check-layers.sh
for preset in dev asan; do
  echo "=== $preset ==="
  cmake --preset "$preset" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "=== release ==="
strict=build/release-strict
cmake --preset release -B "$strict" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DROD_BUILD_TESTS=ON \
  -DROD_BENCH=ON >/dev/null
cmake --build "$strict" -j "$jobs"
scripts/check-package.sh "$strict"

# Each fuzzer for a bounded time from its committed corpus; its clang build keeps warnings fatal.
cmake --preset fuzz -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
scripts/fuzz.sh
