#!/usr/bin/env bash
# Builds rodplan and opens a plan file in it:  scripts/run-plan.sh PLAN [OPTION...]
# (the release preset, or the one ROD_PRESET names). Options go to rodplan, so --check, --pdf,
# --svg and --png work here too and need no display. Without a display the window runs on a
# virtual X display, is photographed, the picture's path printed, and closed again.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 PLAN [OPTION...]" >&2; exit 2; }
plan="$(realpath -m -- "$1")"
shift
headless=false
window=true
for option in "$@"; do
  case "$option" in --check | --pdf | --svg | --png | --help | --version) window=false ;; esac
done
if $window && [ -z "${DISPLAY:-}" ]; then headless=true; fi
if $headless; then
  scripts/install-deps.sh window headless
else
  scripts/install-deps.sh window
fi
# The viewer needs neither the benchmarks nor the tests, nor what they are built with.
preset="${ROD_PRESET:-release}"
cmake --preset "$preset" -DROD_BENCH=OFF >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target rodplan
program="$PWD/build/$preset/tools/rodplan/rodplan"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

if ! $headless; then
  exec "$program" "$plan" "$@"
fi

source scripts/xvfb.sh
trap stop_xvfb EXIT
start_xvfb
"$program" "$plan" &
# The plan's window, or the dialog of a plan that does not read.
photograph_window $! "$PWD/build/$preset/plan-screenshot.png" \
  "^$(basename -- "$plan") - rodplan\$" "^Cannot open "
