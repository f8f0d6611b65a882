#!/usr/bin/env bash
# Sourced by the other scripts: start_xvfb starts a virtual X display and exports DISPLAY;
# stop_xvfb stops it again; photograph_window takes a screenshot of a program's window.

start_xvfb() {
  local number
  for number in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$number" ] && { export DISPLAY=":$number"; return 0; }
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
  done
  echo "could not start Xvfb" >&2
  return 1
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}

# photograph_window PID SHOT PATTERN...: waits up to 10 s for a window whose name matches one of
# the patterns, photographs the screen into SHOT, says so, and ends the program PID.
photograph_window() {
  local app="$1" shot="$2" pattern found
  shift 2
  for _ in $(seq 100); do
    found=false
    for pattern in "$@"; do
      xdotool search --name "$pattern" >/dev/null 2>&1 && found=true
    done
    $found && break
    sleep 0.1
  done
  sleep 1
  import -window root "$shot"
  echo "No display: the window ran on the virtual display $DISPLAY; its screenshot is $shot"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}
