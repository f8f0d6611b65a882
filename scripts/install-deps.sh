#!/usr/bin/env bash
# Installs the Debian packages that the named purposes need, when they are missing:
#   scripts/install-deps.sh window [headless] [test] [bench] [fuzz]
#   scripts/install-deps.sh --print PURPOSE...   prints the packages instead
# window: build and run the test window; headless: run it on a virtual display and photograph
# it; test: the test suite; bench: the benchmarks; fuzz: the fuzzers.
set -euo pipefail

window=(
  cmake g++ make
  qt6-base-dev libgl-dev
  fonts-dejavu-core fonts-liberation2
  xdg-utils
  libqrencode-dev
  coinor-libclp-dev
  coinor-libcbc-dev
)
headless=(xvfb xdotool imagemagick)
# One package a line, so that a test's new need is a one-line change.
test=(
  libgtest-dev
  libx11-dev
  xvfb
  xdotool
  imagemagick
  x11-utils
  librsvg2-bin
  poppler-utils
  zbar-tools
  dbus
  dbus-x11
  at-spi2-core
  python3
  python3-gi
  python3-pyatspi
  python3-jsonschema
  gir1.2-atspi-2.0
)
bench=(libbenchmark-dev libopencv-dev time)
fuzz=(clang libclang-rt-14-dev)

print=false
if [ "${1:-}" = "--print" ]; then
  print=true
  shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--print] window|headless|test|bench|fuzz..." >&2; exit 2; }

packages=()
for purpose in "$@"; do
  case "$purpose" in
  window | headless | test | bench | fuzz)
    declare -n set="$purpose"
    packages+=("${set[@]}")
    unset -n set
    ;;
  *) echo "$0: unknown purpose \"$purpose\"" >&2; exit 2 ;;
  esac
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)
if $print; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
