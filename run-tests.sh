#!/usr/bin/env bash
# Builds and runs every test: once as a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer with GCC and once more so with clang; the engine's own tests once
# more under ThreadSanitizer. An optimised GCC build (Release) runs the quick tests, so a
# warning only the optimiser or only clang reports stops the run too: warnings are errors in
# every build.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAN_WERROR=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)

# The quick tests: everything but the runs of the whole game (end-to-end, reliability and the
# whole road).
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVAN_WERROR=ON
cmake --build build-release -j "$jobs"
(cd build-release && ctest --output-on-failure -j "$jobs" --timeout 600 -E '^(e2e_|reliability_)' -LE 'reliability|whole_road')

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Lightly optimised (-O1), as the sanitizers are meant to be used: the whole roads run here
# too, two to three times faster than unoptimised. The clang build below stays at -O0.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_SANITIZE=ON -DTOLVAN_WERROR=ON \
  -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs" --timeout 900)

# ThreadSanitizer on the engine's own tests: the worker threads' queue, the image decodes and
# the sounds among them (tests/tsan.supp: what it cannot see inside SDL, with the reason).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_TSAN=ON -DTOLVAN_WERROR=ON \
  -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1
cmake --build build-tsan -j "$jobs" --target engine_tests
(cd build-tsan && TSAN_OPTIONS="suppressions=$PWD/../tests/tsan.supp:halt_on_error=1" \
  ctest --output-on-failure --timeout 600 -R '^engine_tests$')

# clang, with the libFuzzer programs: here only to see that they build and link;
# fuzz/run-fuzzers.sh builds them with coverage instrumentation for fuzzing.
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_SANITIZE=ON \
  -DTOLVAN_WERROR=ON -DTOLVAN_FUZZ=ON
cmake --build build-clang -j "$jobs"
# The whole-road runs are the GCC builds' (they take minutes under the sanitizers).
(cd build-clang && ctest --output-on-failure -j "$jobs" --timeout 900 -LE whole_road)
