#!/usr/bin/env bash
# Builds and runs every test: once as a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer with GCC and once more so with clang; the engine's own tests once
# more under ThreadSanitizer. An optimised GCC build (Release) runs the quick tests, so a
# warning only the optimiser or only clang reports stops the run too: warnings are errors in
# every build.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

# The memory to be had, in KiB: what the kernel says is available, or less where this process's
# control group caps it (cgroup v2 or v1, seen from inside a container or not).
available_kib() {
  local kib limit file v1 v2
  kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
  v2=$(awk -F: '$1 == "0" {print $3}' /proc/self/cgroup 2>/dev/null || true)
  v1=$(awk -F: '$2 ~ /(^|,)memory(,|$)/ {print $3}' /proc/self/cgroup 2>/dev/null || true)
  for file in "/sys/fs/cgroup$v2/memory.max" /sys/fs/cgroup/memory.max \
    "/sys/fs/cgroup/memory$v1/memory.limit_in_bytes" /sys/fs/cgroup/memory/memory.limit_in_bytes; do
    limit=$(cat "$file" 2>/dev/null) || continue
    if [[ $limit =~ ^[0-9]+$ ]] && ((limit / 1024 < kib)); then kib=$((limit / 1024)); fi
  done
  echo "${kib:-0}"
}
# One job a core this process may run on, but no more jobs than there are GiB of memory to be
# had: under the sanitizers a run of the game holds some 650 MiB, many tests run it, and some
# run it twice at once. A machine with many cores and little memory would otherwise have the
# kernel kill tests at random.
jobs=$(nproc)
memory=$(available_kib)
if ((memory > 0 && memory / 1048576 < jobs)); then jobs=$((memory / 1048576 > 0 ? memory / 1048576 : 1)); fi

# The sanitizers' runtimes (GCC 12's, clang 14's) cannot always place their shadow memory when
# the kernel randomises mappings over more than 28 bits (vm.mmap_rnd_bits: 32 on some recent
# kernels); with the randomisation off for the sanitized programs they always can. Where the
# kernel refuses to turn it off (a container's system call filter), they run as they are.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
sanitized() {
  if [ ${#norandom[@]} -gt 0 ]; then "${norandom[@]}" "$@"; else "$@"; fi
}

# Each build after the first is made while the tests of the one before it run: at a lower
# priority, so that the tests keep the cores they need and the build takes the ones that the
# tests' last long runs leave idle. It gets no more jobs than the memory beside the tests' own
# leaves room for. Its output is shown once it is done; a build that fails stops the run there.
build_jobs=$jobs
if ((memory > 0)); then
  build_jobs=$((memory / 1048576 - jobs))
  if ((build_jobs > jobs)); then build_jobs=$jobs; fi
  if ((build_jobs < 1)); then build_jobs=1; fi
fi
building=""
# The run's own temporary folder: the log of the build behind, and the tests' scratch folders
# (TMPDIR), which a test stopped by Ctrl-C cannot remove itself. Others may pass through it: the
# install test runs the game as nobody when it runs as root.
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-tests-XXXXXX")
chmod 711 "$run_tmp"
export TMPDIR=$run_tmp
build_log=$run_tmp/build-behind.log
# A run that stops early, however it stops, stops the build behind it too and leaves nothing in
# the temporary folder.
stop_tree() {
  local child
  for child in $(pgrep -P "$1" || true); do stop_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
finish() {
  if [ -n "$building" ]; then
    stop_tree "$building"
    wait "$building" 2>/dev/null || true
  fi
  rm -rf "$run_tmp"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
build_behind() {
  (
    renice -n 10 -p "$BASHPID" >/dev/null
    "$@"
  ) >"$build_log" 2>&1 &
  building=$!
}
built() {
  local status=0
  wait "$building" || status=$?
  building=""
  cat "$build_log"
  if ((status != 0)); then
    echo "run-tests.sh: the build above failed (exit $status)" >&2
    exit "$status"
  fi
}
# The configure steps and builds of one pass, in order. The Release build is laid out as Debian
# lays out games, so that the install tests try that layout as the first build tries the default.
release_build() {
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVAN_WERROR=ON \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games &&
    cmake --build build-release -j "$build_jobs"
}
# Lightly optimised (-O1), as the sanitizers are meant to be used: the whole roads run here
# too, two to three times faster than unoptimised. The test files themselves are compiled at
# -O0 (tests/CMakeLists.txt). The clang build below stays at -O0. The benchmarks, which no test
# runs and which measure nothing under the sanitizers, are the other builds'.
sanitize_build() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_SANITIZE=ON -DTOLVAN_WERROR=ON \
    -DTOLVAN_BENCH=OFF -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 &&
    sanitized cmake --build build-sanitize -j "$build_jobs"
}
# ThreadSanitizer on the engine's own tests: the worker threads' queue, the image decodes and
# the sounds among them (tests/tsan.supp: what it cannot see inside SDL, with the reason).
# Then clang, with the libFuzzer programs: here only to see that they build and link;
# fuzz/run-fuzzers.sh builds them with coverage instrumentation for fuzzing.
tsan_and_clang_builds() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_TSAN=ON -DTOLVAN_WERROR=ON \
    -DTOLVAN_BENCH=OFF -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 &&
    sanitized cmake --build build-tsan -j "$build_jobs" --target engine_tests &&
    CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_SANITIZE=ON \
      -DTOLVAN_WERROR=ON -DTOLVAN_FUZZ=ON &&
    sanitized cmake --build build-clang -j "$build_jobs"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAN_WERROR=ON
cmake --build build -j "$jobs"
build_behind release_build
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)
built

# The sanitized programs' options, for the tests each build lists as it links them too.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The quick tests: everything but the runs of the whole game (end-to-end, reliability and the
# whole road).
build_behind sanitize_build
(cd build-release && ctest --output-on-failure -j "$jobs" --timeout 600 -E '^(e2e_|reliability_)' -LE 'reliability|whole_road')
built

build_behind tsan_and_clang_builds
(cd build-sanitize && sanitized ctest --output-on-failure -j "$jobs" --timeout 900)
built

(cd build-tsan && export TSAN_OPTIONS="suppressions=$PWD/../tests/tsan.supp:halt_on_error=1" &&
  sanitized ctest --output-on-failure --timeout 600 -R '^engine_tests$')

# The whole-road runs are the GCC builds' (they take minutes under the sanitizers).
(cd build-clang && sanitized ctest --output-on-failure -j "$jobs" --timeout 900 -LE whole_road)
