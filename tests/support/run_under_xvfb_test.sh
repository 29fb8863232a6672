#!/bin/sh
# The virtual display runner: its program sees a display of its own and its exit status comes
# back; stopped by a signal while the program runs, the runner stops the program and its own
# server and exits as the signal would have it. Exits 77 (skipped) without Xvfb.
#   run_under_xvfb_test.sh RUNNER
runner=$1
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-runner-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

# A program that ends on its own: its status is the runner's, and its display is gone after.
"$runner" sh -c 'echo "$DISPLAY" > "$1"; exit 3' - "$work/ended" </dev/null
[ $? -eq 3 ] || fail "the program's exit status 3 did not come back"
display=$(cat "$work/ended")
case "$display" in :[0-9]*) ;; *) fail "the program saw no display of its own: '$display'" ;; esac
[ ! -e "/tmp/.X${display#:}-lock" ] || fail "the display $display is still held after the program ended"

# Stopped while its program runs: the program and the server end too.
"$runner" sh -c 'echo "$DISPLAY" > "$1.tmp"; mv "$1.tmp" "$1"; echo $$ > "$2"; exec sleep 60' - \
    "$work/display" "$work/program" </dev/null &
runner_pid=$!
tries=0
until [ -s "$work/display" ] && [ -s "$work/program" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || fail "the program did not start"
    sleep 0.1
done
display=$(cat "$work/display")
program=$(cat "$work/program")
kill -TERM "$runner_pid"
wait "$runner_pid"
status=$?
[ "$status" -eq 143 ] || fail "stopped by SIGTERM, the runner exited $status, not 143"
tries=0
while kill -0 "$program" 2>/dev/null || [ -e "/tmp/.X${display#:}-lock" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || fail "the program or the server of $display outlived the stopped runner"
    sleep 0.1
done
echo "passed"
