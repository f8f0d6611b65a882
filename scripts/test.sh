#!/usr/bin/env bash
# Builds and runs every test: the suite in a debug build, then again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer. The real-window tests get a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/xvfb.sh
trap stop_xvfb EXIT
start_xvfb
export ROD_X_DISPLAY="$DISPLAY"
unset DISPLAY

jobs=$(nproc)
for preset in dev asan; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

# Each fuzzer for a bounded time from its committed corpus.
scripts/fuzz.sh
