#!/usr/bin/env bash
# Runs the AT-SPI client test: the test window on the X display that ROD_X_DISPLAY names, read by
# a screen reader's interface over a private session bus, which this script starts and which ends
# with it. The desktop's opener is a stand-in (opener/xdg-open) that writes down what it was given.
#
#   run-client.sh PROGRAM MAKER_URL OUTPUT_FOLDER [CLIENT]
#
# CLIENT is the Python client that reads the program, read_window.py unless given.
#
# Exits 77 (skipped) without an X display.
set -euo pipefail
program=$1
url=$2
folder=$3
client=${4:-$(dirname "$0")/read_window.py}
[ -n "${ROD_X_DISPLAY:-}" ] || { echo "ROD_X_DISPLAY names no X display"; exit 77; }

mkdir -p "$folder"
opened="$folder/opened.txt"
rm -f "$opened"
export ROD_OPENED_FILE="$opened"

export DISPLAY=$ROD_X_DISPLAY
export QT_QPA_PLATFORM=xcb
# Qt offers its accessible tree whether or not the desktop says a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PATH="$(cd "$(dirname "$0")" && pwd)/opener:$PATH"
unset DBUS_SESSION_BUS_ADDRESS
# Debian's own Python, which has the AT-SPI bindings.
exec dbus-run-session -- /usr/bin/python3 "$client" "$program" "$url" "$opened"
