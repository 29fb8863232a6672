#!/bin/sh
# Runs a program under a virtual X display of its own; exits 77 (skipped) when there is no Xvfb.
#   run_under_xvfb.sh [--screen WIDTHxHEIGHT] PROGRAM [ARGUMENTS...]   (1280x1024 by default)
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
said=$(mktemp "${TMPDIR:-/tmp}/xvfb-display.XXXXXX") || exit 1
server=
program=
# Stopped by a signal (a test's timeout, Ctrl+C), the script stops its program and its own
# server too, and exits as the signal would have it.
stop() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -f "$said"
}
trap 'stop; exit 129' HUP
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$said" >/dev/null 2>&1 &
server=$!
# The number is written, with a newline, once the server accepts connections.
tries=0
while ! grep -q '^[0-9][0-9]*$' "$said" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 300 ]; then
        echo "Xvfb did not start" >&2
        stop
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$said")
rm -f "$said"
export DISPLAY
unset SDL_VIDEODRIVER
# In the background, so that a signal reaches the traps at once rather than after the
# program ends; standard input stays the script's.
"$@" <&0 &
program=$!
wait "$program"
status=$?
program=
stop
exit "$status"
