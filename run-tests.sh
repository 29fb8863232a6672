#!/usr/bin/env bash
# Builds and runs every test: once as a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Between the two it builds an optimised GCC build (Release) and a
# clang build with the libFuzzer programs, so a warning only the optimiser or only clang
# reports stops the run too; those two run the quick tests only. Warnings are errors in all
# four builds.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAN_WERROR=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)

# The quick tests: everything but the runs of the whole game (end-to-end and reliability).
quick=(-E '^(e2e_|reliability_)' -LE reliability)
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVAN_WERROR=ON
cmake --build build-release -j "$jobs"
(cd build-release && ctest --output-on-failure -j "$jobs" --timeout 600 "${quick[@]}")

# TOLVAN_FUZZ here only checks that the libFuzzer programs build and link under clang;
# fuzz/run-fuzzers.sh builds them with coverage instrumentation for fuzzing.
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_WERROR=ON \
  -DTOLVAN_FUZZ=ON
cmake --build build-clang -j "$jobs"
(cd build-clang && ctest --output-on-failure -j "$jobs" --timeout 600 "${quick[@]}")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_SANITIZE=ON -DTOLVAN_WERROR=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs" --timeout 900)
