#!/usr/bin/env bash
# Checks the components from a consuming project's side, given a configured build that has the
# tests (scripts/test.sh passes its strict release build):
# - installs the package into a temporary prefix, checks that every installed header finds the
#   headers it includes, that it exports its five libraries alone, that the components and the
#   plan files alone ask Qt for no more than they link and the plan and the optimiser alone for
#   no Qt, builds a
#   program of each exported library (tests/package/consumers and examples/, written against
#   2.0's documented interface) with find_package, checks that rod_png writes the rods the
#   components draw and that the pattern window shows;
# - builds tests/consumer, which adds this project with add_subdirectory and has nothing but Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "=== installed package and examples ==="
cmake --install "$build" --prefix "$work/prefix" >/dev/null
# Every header the package installs finds each of ours that it includes.
include="$work/prefix/include"
while read -r header; do
  for needed in $(sed -n 's|^#include <\(RodDisplay/[^>]*\)>.*|\1|p' "$header"); do
    [ -f "$include/$needed" ] || { echo "${header#"$include"/} includes $needed, not installed" >&2; exit 1; }
  done
done < <(find "$include/RodDisplay" -name '*.h')
# Configures a project of its own that finds the installed package; the CMake lines it reads on
# standard input say what the package must and must not have brought.
check_find() {
  mkdir -p "$work/$1"
  { printf 'cmake_minimum_required(VERSION 3.25)\nproject(%s LANGUAGES CXX)\n' "$1"; cat; } \
    >"$work/$1/CMakeLists.txt"
  cmake -S "$work/$1" -B "$work/$1/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
}
# The components alone ask for no more than they link: no PrintSupport and no libqrencode, which
# only the widgets need; a component the package does not have is refused.
check_find ComponentsOnly <<'CMAKE'
find_package(RodDisplay 2.0 REQUIRED COMPONENTS Components)
if(NOT TARGET RodDisplay::Components OR TARGET Qt6::PrintSupport OR TARGET PkgConfig::QRENCODE)
  message(FATAL_ERROR "the components alone must bring their own Qt modules, no PrintSupport and no libqrencode")
endif()
find_package(RodDisplay 2.0 QUIET COMPONENTS Plots)
if(RodDisplay_FOUND)
  message(FATAL_ERROR "a component the package does not have was found")
endif()
CMAKE
# The plan files alone ask Qt for Core and nothing more.
check_find PlanFileOnly <<'CMAKE'
find_package(RodDisplay 2.0 REQUIRED COMPONENTS PlanFile)
if(NOT TARGET RodDisplay::PlanFile OR NOT TARGET Qt6::Core OR TARGET Qt6::Gui)
  message(FATAL_ERROR "the plan files alone must bring Qt Core and no more")
endif()
CMAKE
# The package exports the five libraries a program links and no layer beneath them.
check_find OnlyTheFive <<'CMAKE'
find_package(RodDisplay 2.0 REQUIRED)
foreach(internal Runtime Raster QtDraw Controls Pictures PlanFigure Sheets)
  if(TARGET RodDisplay::${internal})
    message(FATAL_ERROR "the package exports its internal layer RodDisplay::${internal}")
  endif()
endforeach()
CMAKE
# The plan alone, which is plain C++, asks for no Qt at all.
check_find PlanOnly <<'CMAKE'
find_package(RodDisplay 2.0 REQUIRED COMPONENTS Plan)
if(NOT TARGET RodDisplay::Plan OR TARGET Qt6::Core)
  message(FATAL_ERROR "the plan alone must come without Qt")
endif()
CMAKE
# The optimiser alone, plain C++ over Clp and Cbc, asks for no Qt either.
check_find OptimiserOnly <<'CMAKE'
find_package(RodDisplay 2.0 REQUIRED COMPONENTS Optimiser)
if(NOT TARGET RodDisplay::Optimiser OR NOT TARGET RodDisplay::Plan OR TARGET Qt6::Core)
  message(FATAL_ERROR "the optimiser alone must bring the plan and no Qt")
endif()
CMAKE
# A program of each exported target the examples do not link: the plan alone, the optimiser
# alone solving an order, and one that reads
# a plan file, writes it back and draws a rod with its labels in a colour set through its canvas.
cmake -S tests/package/consumers -B "$work/consumers" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$work/consumers" -j "$jobs"
"$work/consumers/plan_only"
"$work/consumers/optimiser_only"
QT_QPA_PLATFORM=offscreen "$work/consumers/plan_file_rod" examples/plans/workshop.json
cmake -S examples -B "$work/examples" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$work/examples" -j "$jobs"
cmake --build "$build" -j "$jobs" --target installed_example_check
ROD_PNG_PROGRAM="$work/examples/rod_png" QT_QPA_PLATFORM=offscreen \
  "$build/tests/package/installed_example_check"
QT_QPA_PLATFORM=offscreen "$work/examples/pattern_window" --grab "$work/patterns.png"
[ -s "$work/patterns.png" ] || { echo "pattern_window showed nothing" >&2; exit 1; }
QT_QPA_PLATFORM=offscreen "$work/examples/pattern_window" --dark --save "$work/patterns.pdf"
[ "$(head -c 5 "$work/patterns.pdf")" = "%PDF-" ] || { echo "pattern_window saved no PDF" >&2; exit 1; }

echo "=== add_subdirectory from a project with nothing but Qt ==="
cmake -S tests/consumer -B "$work/consumer" -DRODDISPLAY_SOURCE_DIR="$PWD" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$work/consumer" -j "$jobs"
QT_QPA_PLATFORM=offscreen "$work/consumer/consumer"
echo "package checks passed"
