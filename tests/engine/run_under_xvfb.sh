#!/bin/sh
# Runs a program under a virtual X display; exits 77 (skipped) when there is no Xvfb.
#   run_under_xvfb.sh [--screen WIDTHxHEIGHT] PROGRAM [ARGUMENTS...]   (1280x1024 by default)
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed: skipped"
    exit 77
fi
screen=1280x1024
if [ "$1" = "--screen" ]; then
    screen=$2
    shift 2
fi
unset SDL_VIDEODRIVER
exec xvfb-run -a -s "-screen 0 ${screen}x24" "$@"
