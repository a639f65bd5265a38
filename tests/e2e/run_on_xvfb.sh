#!/usr/bin/env bash
# run_on_xvfb.sh PYTHON SCRIPT ARGS...: runs one end-to-end test script on an
# X server, a D-Bus session bus and an accessibility bus of its own, so that
# tests can run side by side; all of them end with the script, pass or fail.
set -euo pipefail
python=$1
shift

scratch=$(mktemp -d "${TMPDIR:-/tmp}/e2e-session-XXXXXX")
xvfb_pid=
bus_pid=
test_pid=
cleanup() {
  trap - EXIT HUP INT TERM
  # The script and the bus each lead a process group of their own, which what
  # they start is in too: the programs under test and the clipboard's
  # holders, the accessibility bus launcher, its bus and its registry.
  [ -z "$test_pid" ] || kill -TERM -- "-$test_pid" 2>/dev/null || true
  [ -z "$bus_pid" ] || kill -TERM -- "-$bus_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# read_ready PIPE WHAT [LOG]: the line a starting server writes to the pipe
# once it is ready.
read_ready() {
  local line
  if ! read -r -t 60 line <"$1" || [ -z "$line" ]; then
    echo "run_on_xvfb.sh: $2 did not start" >&2
    [ -z "${3:-}" ] || cat "$3" >&2
    exit 1
  fi
  printf '%s\n' "$line"
}

# Only clients holding this cookie get in. The entry names no host and no
# display, so it fits whichever display the server picks.
export XAUTHORITY=$scratch/xauthority
echo "ffff 0000  0000  0012 $(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n') 0010 $(mcookie)" |
  xauth -q -f "$XAUTHORITY" nmerge - 2>/dev/null

# The server picks a free display itself and tells it once it accepts
# clients, where numbers guessed beforehand would clash between tests.
mkfifo "$scratch/display" "$scratch/bus"
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -auth "$XAUTHORITY" \
  3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
display=$(read_ready "$scratch/display" Xvfb "$scratch/xvfb.log")
export DISPLAY=:$display

# The accessibility bus is found through the session bus or the display,
# both the test's own; nothing of the caller's session is used.
unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus" &
bus_pid=$!
address=$(read_ready "$scratch/bus" "the D-Bus session bus")
export DBUS_SESSION_BUS_ADDRESS=$address

status=0
setsid --wait "$python" "$@" &
test_pid=$!
wait "$test_pid" || status=$?
exit "$status"
