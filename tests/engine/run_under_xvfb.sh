#!/bin/sh
# Runs a program under a virtual X display; exits 77 (skipped) when there is no Xvfb.
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed: skipped"
    exit 77
fi
unset SDL_VIDEODRIVER
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
