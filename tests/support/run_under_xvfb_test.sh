#!/bin/sh
# The virtual display runner: its program sees a display of its own and its exit status comes
# back; stopped by a signal while the program runs, the runner stops the program and its own
# server and exits as the signal would have it. Exits 77 (skipped) without Xvfb.
#   run_under_xvfb_test.sh RUNNER
# The server is followed as a process (the runner's Xvfb child), not by its display's lock
# file: once a display number is free, another test's server may take it at once.
runner=$1
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-runner-test.XXXXXX") || exit 1
server=
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    # A server left behind is this test's to stop.
    if server_alive; then kill "${server% *}" 2>/dev/null; fi
    exit 1
}

# The parent, the start time and the state of process $1 ("PPID START STATE"); fails once the
# process is gone. The fields are read after the name, which may hold blanks and parentheses.
process_of() {
    line=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    set -- ${line##*) }
    echo "$2 ${20} $1"
}

# The Xvfb server the runner $1 started, as "PID START", once it runs.
server_of() {
    for dir in /proc/[0-9]*; do
        [ "$(cat "$dir/comm" 2>/dev/null)" = Xvfb ] || continue
        about=$(process_of "${dir#/proc/}") || continue
        [ "${about%% *}" = "$1" ] || continue
        about=${about#* }
        echo "${dir#/proc/} ${about% *}"
        return 0
    done
    return 1
}

# Whether the recorded server still runs: the same process (its start time tells it from a
# later one given the same pid) and not a zombie.
server_alive() {
    [ -n "$server" ] || return 1
    about=$(process_of "${server% *}") || return 1
    about=${about#* }
    [ "${about% *}" = "${server#* }" ] && [ "${about#* }" != Z ]
}

# Waits for the runner $1's program to write the file $2, then records the runner's server.
started() {
    tries=0
    until [ -s "$2" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 300 ] || fail "the program did not start"
        sleep 0.1
    done
    server=$(server_of "$1") || fail "the runner $1 has no Xvfb server of its own while its program runs"
}

# A program that ends on its own: its status is the runner's, and its server is gone after.
# It ends once its server has been recorded.
"$runner" sh -c 'echo "$DISPLAY" > "$1.tmp"; mv "$1.tmp" "$1"
    tries=0
    while [ ! -e "$2" ] && [ "$tries" -lt 300 ]; do tries=$((tries + 1)); sleep 0.1; done
    exit 3' - "$work/ended" "$work/recorded" </dev/null &
runner_pid=$!
started "$runner_pid" "$work/ended"
: >"$work/recorded"
wait "$runner_pid"
status=$?
[ "$status" -eq 3 ] || fail "the program's exit status 3 did not come back (the runner exited $status)"
display=$(cat "$work/ended")
case "$display" in :[0-9]*) ;; *) fail "the program saw no display of its own: '$display'" ;; esac
! server_alive || fail "the server of $display (pid ${server% *}) still runs after the program ended"

# Stopped while its program runs: the program and the server end too.
server=
"$runner" sh -c 'echo $$ > "$1.tmp"; mv "$1.tmp" "$1"; exec sleep 60' - "$work/program" </dev/null &
runner_pid=$!
started "$runner_pid" "$work/program"
program=$(cat "$work/program")
kill -TERM "$runner_pid"
wait "$runner_pid"
status=$?
[ "$status" -eq 143 ] || fail "stopped by SIGTERM, the runner exited $status, not 143"
tries=0
while kill -0 "$program" 2>/dev/null || server_alive; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || fail "the program or the server (pid ${server% *}) outlived the stopped runner"
    sleep 0.1
done
echo "passed"
