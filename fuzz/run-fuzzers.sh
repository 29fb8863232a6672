#!/usr/bin/env bash
# Local fuzzing with libFuzzer (clang): builds the fuzz targets with -fsanitize=fuzzer and
# AddressSanitizer + UndefinedBehaviorSanitizer into build-fuzz/, then runs each target for
# SECONDS seconds (default 300) in parallel, starting from the committed corpus.
#   fuzz/run-fuzzers.sh [SECONDS] [TARGET...]     targets: button_map pack texture config input_script
# New inputs go to build-fuzz/corpus/<target>/ (the committed corpus is not touched); a crash
# leaves build-fuzz/crash-* and the script fails. Logs: build-fuzz/fuzz-<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(button_map pack texture config input_script)
build=$(realpath -m "${TOLVAN_FUZZ_BUILD:-build-fuzz}")
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVAN_FUZZ=ON -DTOLVAN_TESTS=OFF -DTOLVAN_BENCH=OFF \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
status=0
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -- -k 0 || status=1
built=()
for t in "${targets[@]}"; do
  if [ -x "$build/fuzz_$t" ]; then built+=("$t"); else echo "fuzz_$t: did not build"; fi
done
targets=("${built[@]}")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
    "$build/corpus/$t" "fuzz/corpus/$t" >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$t.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$t: ${seconds} s, $runs inputs, no crash"
  else
    echo "fuzz_$t: FAILED, see $build/fuzz-$t.log and $build/artifacts/$t/"
    status=1
  fi
done
exit $status
