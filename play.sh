#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it from its build folder.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
cd build
exec ./tolvan
