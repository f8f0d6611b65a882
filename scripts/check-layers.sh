#!/usr/bin/env bash
# Shows that the build holds the layers: in a scratch copy of the sources, an include that climbs
# (the raster including the control model, the plan files including the components), a Qt
# include in the raster layer, a Qt Gui include in the plan files (Qt Core only) and a Qt
# Widgets include in the plan figure (Qt Gui) must each fail the build of the layer's target,
# with the layer check's message.
set -euo pipefail
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

try_fault() {
  local name="$1" file="$2" target="$3" line="$4"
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

raster=(platform/graphics/Canvas.cpp RodDisplayRaster)
planfile=(planfile/PlanWriter.cpp RodDisplayPlanFile)
figure=(planfigure/PlanScene.cpp RodDisplayPlanFigure)
try_fault "an include that climbs" "${raster[@]}" "#include <RodDisplay/platform/controls/Control.h>"
try_fault "a Qt include in the raster" "${raster[@]}" "#include <QString>"
try_fault "the plan files including the components" "${planfile[@]}" \
  "#include <RodDisplay/components/U_DisplayRodPattern.h>"
try_fault "a Qt Gui include in the plan files" "${planfile[@]}" "#include <QImage>"
try_fault "a Qt Gui include by module in the plan files" "${planfile[@]}" "#include <QtGui/QImage>"
try_fault "a Qt Widgets include in the plan figure" "${figure[@]}" "#include <QWidget>"
