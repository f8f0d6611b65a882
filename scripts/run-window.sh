#!/usr/bin/env bash
# Builds and starts the test window (the release preset, or the one ROD_PRESET names, e.g. asan,
# whose leak checks read the same suppressions as its tests). Without a display it runs the
# window on a virtual X display, takes a screenshot, prints where it went, and closes the window
# again.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}" ]; then
  scripts/install-deps.sh window
else
  scripts/install-deps.sh window headless
fi
# The window needs neither the benchmarks nor the tests, nor what they are built with.
preset="${ROD_PRESET:-release}"
cmake --preset "$preset" -DROD_BENCH=OFF >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target rodtest
program="build/$preset/app/rodtest"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

source scripts/xvfb.sh
trap stop_xvfb EXIT
start_xvfb
"$program" &
photograph_window $! "$PWD/build/$preset/screenshot.png" "Test TRod and TDisplayPattern components"
