#!/usr/bin/env bash
# Runs the plan window on the X display that ROD_X_DISPLAY names, read and driven by a screen
# reader's interface (AT-SPI) over a private session bus, a real pointer and real key presses.
#
#   run-plan-client.sh PROGRAM OUTPUT_FOLDER
#
# Exits 77 (skipped) without an X display.
set -euo pipefail
program=$1
folder=$2
[ -n "${ROD_X_DISPLAY:-}" ] || { echo "ROD_X_DISPLAY names no X display"; exit 77; }
mkdir -p "$folder"
export DISPLAY=$ROD_X_DISPLAY
export QT_QPA_PLATFORM=xcb
# Qt offers its accessible tree whether or not the desktop says a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DBUS_SESSION_BUS_ADDRESS
# Debian's own Python, which has the AT-SPI bindings.
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/read_plan.py" "$program" "$folder"
