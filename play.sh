#!/usr/bin/env bash
# Installs what the game needs, builds the game, its engine, its packs and its window's icon, and
# starts it from its build folder.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh game
# A new build/ leaves out the tests, the benchmarks and the fuzz programs (and so needs none of
# their packages); a developer's build/ keeps its own settings, and only the game is built in it.
options=()
if [ ! -f build/CMakeCache.txt ]; then options=(-DTOLVAN_TESTS=OFF -DTOLVAN_BENCH=OFF -DTOLVAN_FUZZ=OFF); fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build build --target game
cd build
exec ./tolvan
