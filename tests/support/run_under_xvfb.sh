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
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$said" >/dev/null 2>&1 &
server=$!
# The number is written, with a newline, once the server accepts connections.
tries=0
while ! grep -q '^[0-9][0-9]*$' "$said" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 300 ]; then
        echo "Xvfb did not start" >&2
        kill "$server" 2>/dev/null
        rm -f "$said"
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$said")
rm -f "$said"
export DISPLAY
unset SDL_VIDEODRIVER
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
