#!/usr/bin/env bash
# Shows that the build holds the layers: in a scratch copy of the sources, an include that climbs
# (the raster including the control model), a Qt include in the raster layer and a Qt Widgets
# include in the plan figure must each fail the build of their layer's target, with the layer
# check's message.
set -euo pipefail
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

try_fault() {
  local name="$1" line="$2" file="${3:-platform/graphics/Canvas.cpp}" target="${4:-RodDisplayRaster}"
  rm -rf "$work/src" "$work/build"
  mkdir -p "$work/src"
  git ls-files -z CMakeLists.txt cmake src LICENSE | xargs -0 cp --parents -t "$work/src"
  sed -i "1i $line" "$work/src/src/RodDisplay/$file"
  cmake -S "$work/src" -B "$work/build" -DROD_BUILD_APP=OFF -DROD_INSTALL=OFF >/dev/null
  if cmake --build "$work/build" --target "$target" >"$work/log" 2>&1; then
    echo "check-layers: $name did not fail the build" >&2
    exit 1
  fi
  grep -q "Includes that break the layers" "$work/log" || {
    cat "$work/log" >&2
    echo "check-layers: $name failed the build, but not by the layer check" >&2
    exit 1
  }
  echo "check-layers: $name fails the build, as it must"
}

try_fault "an include that climbs" "#include <RodDisplay/platform/controls/Control.h>"
try_fault "a Qt include in the raster" "#include <QString>"
try_fault "a Qt Widgets include in the plan figure" "#include <QWidget>" planfigure/PlanScene.cpp \
  RodDisplayPlanFigure
