#!/bin/sh
# Runs a program under a virtual X display of its own; exits 77 (skipped) when there is no Xvfb.
#   run_under_xvfb.sh [--screen WIDTHxHEIGHT] [--window-manager] PROGRAM [ARGUMENTS...]
# The screen is 1280x1024 by default. With --window-manager a window manager (openbox) runs on
# the display and the program starts once it is up; without openbox the script exits 77.
# The server picks a free display number itself and says which (-displayfd), so that tests
# starting their displays at the same moment never share one.
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed: skipped"
    exit 77
fi
screen=1280x1024
if [ "$1" = "--screen" ]; then
    screen=$2
    shift 2
fi
manager=
if [ "$1" = "--window-manager" ]; then
    if ! command -v openbox >/dev/null 2>&1; then
        echo "openbox is not installed: skipped"
        exit 77
    fi
    manager=openbox
    shift
fi
said=$(mktemp "${TMPDIR:-/tmp}/xvfb-display.XXXXXX") || exit 1
server=
wm=
program=
# Stopped by a signal (a test's timeout, Ctrl+C), the script stops its program and its own
# server too, and exits as the signal would have it.
stop() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -f "$said" "$said.wm"
}
trap 'stop; exit 129' HUP
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM
# Waits up to 30 s for COMMAND to succeed while the process PID runs; otherwise says that WHAT
# did not start, stops everything and exits 1.
await() { # await PID WHAT COMMAND...
    pid=$1 what=$2
    shift 2
    tries=0
    while ! "$@"; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 300 ]; then
            echo "$what did not start" >&2
            stop
            exit 1
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
}
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$said" >/dev/null 2>&1 &
server=$!
# The number is written, with a newline, once the server accepts connections.
await "$server" Xvfb grep -qs '^[0-9][0-9]*$' "$said"
DISPLAY=:$(head -n 1 "$said")
rm -f "$said"
export DISPLAY
unset SDL_VIDEODRIVER
# The window manager says it is up by running its start-up command.
if [ -n "$manager" ]; then
    "$manager" --startup "touch $said.wm" >/dev/null 2>&1 &
    wm=$!
    await "$wm" "$manager" test -e "$said.wm"
fi
# In the background, so that a signal reaches the traps at once rather than after the
# program ends; standard input stays the script's.
"$@" <&0 &
program=$!
wait "$program"
status=$?
program=
stop
exit "$status"
