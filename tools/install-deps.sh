#!/usr/bin/env bash
# Installs the Debian packages of one set (only what is missing):
#   tools/install-deps.sh game   what building and playing the game needs (play.sh)
#   tools/install-deps.sh        everything: the game's, and what its tests, benchmarks, fuzz
#                                programs and package checks need (run-tests.sh)
set -euo pipefail
GAME=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
  libzip-dev libpng-dev zlib1g-dev
  fonts-ipafont-gothic
)
TESTS=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb libxtst6 openbox
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils appstream groff-base lintian
)
case ${1:-all} in
game) PACKAGES=("${GAME[@]}") ;;
all) PACKAGES=("${GAME[@]}" "${TESTS[@]}") ;;
*)
  echo "usage: $0 [game]" >&2
  exit 2
  ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
