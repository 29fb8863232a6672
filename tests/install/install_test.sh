#!/usr/bin/env bash
# The game as a player gets it. One part a run:
#   command_line  --version, --help and an argument that is not known
#   portable      a copy of the build's binary and its Data/, started from another folder
#   installed     `cmake --install` into a DESTDIR scratch tree, the installed files checked with
#                 the desktop's tools, the game run from a stranger's folder with the player's
#                 files in a scratch home, and again after the tree is moved to another prefix
#   package       `cpack -G DEB`: tolvan and tolvan-data, their contents and Depends read with
#                 dpkg-deb, lintian's reading of them, and the game unpacked from both run from its
#                 games/
#   player_folder the installed game's player's folder: the XDG base directories, a damaged pack
#                 of the player's, packs of the player's that hold a few entries, FIFOs where the
#                 game reads and writes, names with '\', a second start, a folder that cannot be
#                 written
#   read_only_folder  a player's folder made read-only after a start left its lock, for a user
#                 that is not root (nobody, when the test runs as root; 77: no way to be nobody)
# Arguments: the part, then the build folder, the marker library (a stranger's Data/Velmaron.so),
# the application id, the version, the install folders (bin, lib, data root, data, man, doc), the
# runner of a program under a virtual X display and the maker of a pack of a few entries of another.
set -euo pipefail

part=$1 build=$2 marker_library=$3 app_id=$4 version=$5
bindir=$6 libdir=$7 datarootdir=$8 datadir=$9 mandir=${10} docdir=${11} xvfb_runner=${12}
partial_pack=${13}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvan-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  "$@" || fail "$what"
}

# A run of the game as a player starts it: no display, SDL's own choice of drivers, the home and
# the XDG folders in scratch, XDG_DATA_HOME unset (the player's folder in ~/.local/share/).
play() { # play HOME WORKING_DIRECTORY BINARY [ARGS...]
  local home=$1 cwd=$2
  shift 2
  (cd "$cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u XDG_DATA_HOME \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" \
    XDG_RUNTIME_DIR="$home/.run" HOME="$home" TOLVAN_MARKER="$scratch/marker" timeout 120 "$@")
}

# The automation of a headless run: to BUTTON CONFIG, the first button given the start, the map
# saved with "BACK TITLE", a screenshot, and a quit on the title.
automation() { # automation FILE
  local frame
  {
    printf '[automation]\nheadless=1\nfast=1\ninput=input.txt\ntrace=trace.txt\nscreenshot=50\nquit_after=70\n'
  } >"$1"
  {
    printf '5: b8\n6:\n8: down\n9:\n10: b8\n11:\n13: left\n14:\n15: left\n16:\n'
    for frame in 17 19 21 23 25 27 29 31 33 35; do printf '%d: down\n%d:\n' "$frame" $((frame + 1)); done
    printf '37: b8\n38:\n'
  } >"$(dirname "$1")/input.txt"
}

# Whether a run reached the title and saved, shot and logged into FOLDER, with conf.dat at CONF.
played_into() { # played_into FOLDER CONF
  local folder=$1 conf=$2
  check "the trace in $folder" test -s "$folder/trace.txt"
  check "the title's music in $folder/trace.txt" grep -q ' play 207$' "$folder/trace.txt"
  check "the quit in $folder/trace.txt" grep -q ' quit$' "$folder/trace.txt"
  check "the button map $conf" test "$(cat "$conf" 2>/dev/null)" = 8123456789
  check "the screenshot in $folder" test -s "$folder/ScreenShot/0001.png"
  check "Trace.log in $folder" test -s "$folder/Trace.log"
}

# A headless run of an installed game from the stranger's folder, the player's files in a scratch
# home, as a player starts it.
plays_installed() { # plays_installed WHAT HOME BINARY
  local what=$1 home=$2 binary=$3 player=$2/.local/share/tolvan status=0
  mkdir -p "$player"
  rm -rf "$player/trace.txt" "$player/ScreenShot" "$player/conf.dat"
  automation "$player/Config.dat"
  play "$home" "$scratch/stranger" "$binary" >"$scratch/output.txt" 2>&1 || status=$?
  check "$what exits 0, not $status: $(cat "$scratch/output.txt")" test "$status" = 0
  played_into "$player" "$player/conf.dat"
  check "the stranger's library was not loaded by $what" test ! -e "$scratch/marker"
}

# A headless run of an installed game with the player's own packs: it exits 0 and every sound
# loads, whichever pack it comes from.
plays_every_sound() { # plays_every_sound WHAT HOME WORKING_DIRECTORY BINARY
  local what=$1 player=$2/.local/share/tolvan status=0
  play "$2" "$3" "$4" >"$scratch/output.txt" 2>&1 || status=$?
  check "$what: the game exits 0, not $status: $(cat "$scratch/output.txt")" test "$status" = 0
  check "$what: every sound loads: $(grep -c ' load-sound .* ok$' "$player/trace.txt" || true) of 70" \
    test "$(grep -c ' load-sound .* ok$' "$player/trace.txt" || true)" = 70
}

# The RUNPATH (or RPATH) of an ELF file; nothing when it has none.
runpath() { readelf -d "$1" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p'; }

# The dynamic loader reads an empty RUNPATH entry as the working directory: no binary may have one.
# Files that are not ELF are passed over.
runpaths_have_no_empty_entry() { # runpaths_have_no_empty_entry FILE...
  local empty
  empty=$(readelf -d "$@" 2>/dev/null |
    awk -v file="$1" '/^File: / {file = $2} /\((RPATH|RUNPATH)\)/ && /(\[:|::|:\]|\[\])/ {print file ": " $NF}' || true)
  check "no RUNPATH has an empty entry:
$empty" test -z "$empty"
}

# The RUNPATH of FILE is exactly RUNPATH (nothing: none).
runpath_is() { # runpath_is FILE RUNPATH
  check "the RUNPATH of $1 is '$2', not '$(runpath "$1")'" test "$(runpath "$1")" = "$2"
}

# A start of BINARY from a stranger's folder that holds libraries under the names of some the game
# loads: the dynamic loader tries no path relative to it and loads none of them (each is the marker
# library).
loads_nothing_from_stranger() { # loads_nothing_from_stranger WHAT HOME BINARY
  local what=$1 folder=$scratch/planted name out status=0
  mkdir -p "$folder"
  for name in libstdc++.so.6 libcompat.so libSDL2-2.0.so.0 libgcc_s.so.1 libm.so.6; do
    cp "$marker_library" "$folder/$name"
  done
  rm -f "$scratch/marker"
  out=$(play "$2" "$folder" env LD_DEBUG=libs "$3" --version 2>&1) || status=$?
  check "$what --version with LD_DEBUG exits 0, not $status: $(tail -n 3 <<<"$out")" test "$status" = 0
  check "$what: the loader tries no relative path: $(grep -m 3 -E 'trying file=[^/]' <<<"$out" || true)" \
    test -z "$(grep -E 'trying file=[^/]' <<<"$out" || true)"
  check "$what: the loader looks in no stranger's folder: $(grep -m 3 -F "$folder/" <<<"$out" || true)" \
    test -z "$(grep -F "$folder/" <<<"$out" || true)"
  check "$what: no library of the stranger's folder is loaded" test ! -e "$scratch/marker"
}

# Every file under a folder with its checksum, and the folders too: what a run must leave alone.
inventory() {
  (cd "$1" && find . -printf '%y %p\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z |
    xargs -0 sha256sum)
}

case $part in
command_line)
  out=$(play "$scratch" "$scratch" "$build/tolvan" --version) || fail "--version exits $?"
  check "--version names the game and its version: '$out'" \
    test "$out" = "TOLVAN -THE IRON LANTERN ROAD- $version"
  out=$(play "$scratch" "$scratch" "$build/tolvan" --help) || fail "--help exits $?"
  for word in --help --version XDG_DATA_HOME conf.dat Config.dat ScreenShot/ Trace.log Error.log; do
    check "--help names $word" grep -qF -- "$word" <<<"$out"
  done
  for args in --fullscreen -x "--version --help" stray; do
    # shellcheck disable=SC2086
    status=0
    err=$(play "$scratch" "$scratch" "$build/tolvan" $args 2>&1 >/dev/null) || status=$?
    check "'$args' exits 2, not $status" test "$status" = 2
    check "'$args' is named on stderr: $err" grep -q "tolvan: " <<<"$err"
  done
  check "no option opens anything or writes a file" test -z "$(ls -A "$scratch")"
  ;;

portable)
  # The copy: the binary, its libcompat.so and its Data/ with the engine and the packs.
  copy=$scratch/portable
  mkdir -p "$copy/Data" "$scratch/elsewhere"
  cp "$build/tolvan" "$build/libcompat.so" "$copy/"
  cp "$build/Data/"*.dat "$build/Data/Velmaron.so" "$copy/Data/"
  automation "$copy/Data/Config.dat"
  mv "$copy/Data/input.txt" "$copy/input.txt"
  status=0
  play "$scratch" "$scratch/elsewhere" "$copy/tolvan" >"$scratch/output.txt" 2>&1 || status=$?
  check "the copy exits 0, not $status: $(cat "$scratch/output.txt")" test "$status" = 0
  played_into "$copy" "$copy/Data/conf.dat"
  check "nothing is written into the folder it was started in" test -z "$(ls -A "$scratch/elsewhere")"

  # The build and its copy load nothing from the folder they are started in, and the copy's
  # RUNPATHs name no folder but its own: it plays wherever it is put, the build folder gone.
  loads_nothing_from_stranger "the build" "$scratch" "$build/tolvan"
  loads_nothing_from_stranger "the copy" "$scratch" "$copy/tolvan"
  runpath_is "$copy/tolvan" "\$ORIGIN"
  runpath_is "$copy/Data/Velmaron.so" "\$ORIGIN/.."
  runpath_is "$copy/libcompat.so" ''
  # The build's programs and libraries (tests, benchmarks and fuzz programs among them, which the
  # tests start from other folders).
  runpaths_have_no_empty_entry "$build"/* "$build"/Data/*.so

  # A build and its copy started in a folder laid out as the game's, with an engine of its own
  # (the marker library): they play from that folder, as the tests use it, but run the engine
  # beside their binary and never load that one.
  mkdir -p "$scratch/stranger/Data"
  cp "$marker_library" "$scratch/stranger/Data/Velmaron.so"
  cp "$build/Data/"*.dat "$scratch/stranger/Data/"
  for binary in "$build/tolvan" "$copy/tolvan"; do
    own=$(readlink -f "$(dirname "$binary")")/Data/Velmaron.so
    rm -rf "$scratch/marker" "$scratch/stranger/trace.txt" "$scratch/libs".*
    automation "$scratch/stranger/Data/Config.dat"
    mv "$scratch/stranger/Data/input.txt" "$scratch/stranger/input.txt"
    status=0
    play "$scratch" "$scratch/stranger" env LD_DEBUG=libs LD_DEBUG_OUTPUT="$scratch/libs" "$binary" \
      >"$scratch/output.txt" 2>&1 || status=$?
    check "$binary in a folder with an engine exits 0, not $status: $(tail -n 5 "$scratch/output.txt")" \
      test "$status" = 0
    check "$binary plays from the folder it is started in" grep -q ' quit$' "$scratch/stranger/trace.txt"
    check "$binary does not load the engine of the folder it is started in" test ! -e "$scratch/marker"
    check "$binary runs its own engine, $own" grep -qE "calling init: $own\$" "$scratch/libs".*
    check "$binary's loader looks in no stranger's folder: $(grep -hm 3 -F "$scratch/stranger/" "$scratch/libs".* || true)" \
      test -z "$(grep -hF "$scratch/stranger/" "$scratch/libs".* || true)"
  done
  # The marker library leaves its mark when it is loaded: the checks above can fail.
  rm -f "$scratch/marker"
  env TOLVAN_MARKER="$scratch/marker" LD_PRELOAD="$marker_library" /bin/true
  check "the marker library leaves its mark when loaded" test -f "$scratch/marker"

  # A binary with no Data/ beside it and none installed names where it looked.
  mkdir -p "$scratch/lone"
  cp "$build/tolvan" "$build/libcompat.so" "$scratch/lone/"
  rm -f "$scratch/marker"
  status=0
  err=$(play "$scratch" "$scratch/stranger" "$scratch/lone/tolvan" 2>&1) || status=$?
  check "without its files it exits non-zero" test "$status" != 0
  check "without its files it names $scratch/lone/Data: $err" grep -qF "$scratch/lone/Data" <<<"$err"
  check "without its files it names the installed engine folder: $err" grep -qF "$scratch/$libdir/tolvan" <<<"$err"
  check "without its files it loads no stranger's engine" test ! -e "$scratch/marker"
  ;;

installed)
  dest=$scratch/dest prefix=/usr/local/games-test
  DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$scratch/install.txt" ||
    fail "cmake --install: $(cat "$scratch/install.txt")"
  root=$dest$prefix
  # The menu entry, the icons and the AppStream data where desktops look, whatever the packs'
  # folder (share/games/ in Debian's games layout).
  expected=("$bindir/tolvan" "$libdir/tolvan/libcompat.so" "$libdir/tolvan/Velmaron.so"
    "$datarootdir/applications/$app_id.desktop" "$datarootdir/metainfo/$app_id.metainfo.xml"
    "$mandir/man6/tolvan.6" "$docdir/README.md" "$docdir/copyright" "$datadir/tolvan/Icon.png")
  for size in 48 128 256; do expected+=("$datarootdir/icons/hicolor/${size}x$size/apps/$app_id.png"); done
  for pack in "$build/Data/"*.dat; do expected+=("$datadir/tolvan/$(basename "$pack")"); done
  check "the installed files are the game's and no others:
$(diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) <(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort))" \
    diff -q <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) <(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  for size in 48 128 256; do
    icon=$root/$datarootdir/icons/hicolor/${size}x$size/apps/$app_id.png
    check "the $size icon is $size x $size" \
      test "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")"
  done
  check "desktop-file-validate: $(desktop-file-validate "$root/$datarootdir/applications/$app_id.desktop" 2>&1)" \
    desktop-file-validate "$root/$datarootdir/applications/$app_id.desktop"
  check "the desktop entry is a game" grep -q '^Categories=.*Game;' "$root/$datarootdir/applications/$app_id.desktop"
  check "appstreamcli: $(appstreamcli validate --no-net "$root/$datarootdir/metainfo/$app_id.metainfo.xml" 2>&1)" \
    appstreamcli validate --no-net "$root/$datarootdir/metainfo/$app_id.metainfo.xml"
  groff_out=$(groff -man -ww -z "$root/$mandir/man6/tolvan.6" 2>&1)
  check "groff reads the manual page with no warning: $groff_out" test -z "$groff_out"
  for file in "$root/$bindir/tolvan" "$root/$libdir/tolvan/"*.so; do
    check "every RUNPATH entry of $file is relative to it: '$(runpath "$file")'" \
      test -z "$(runpath "$file" | tr ':' '\n' | grep -vE "^[\$]ORIGIN(/|\$)" || true)"
  done
  runpaths_have_no_empty_entry "$root/$bindir/tolvan" "$root/$libdir/tolvan/"*.so
  check "nothing names the scratch tree" test -z "$(grep -rlF "$dest" "$root" || true)"

  # The player's run: started from a stranger's folder, the player's files in a scratch home.
  home=$scratch/home player=$scratch/home/.local/share/tolvan
  mkdir -p "$scratch/stranger/Data" "$player"
  cp "$marker_library" "$scratch/stranger/Data/Velmaron.so"
  cp "$build/Data/"*.dat "$scratch/stranger/Data/"
  automation "$player/Config.dat"
  before=$(inventory "$root")
  status=0
  play "$home" "$scratch/stranger" "$root/$bindir/tolvan" >"$scratch/output.txt" 2>&1 || status=$?
  check "the installed game exits 0, not $status: $(cat "$scratch/output.txt")" test "$status" = 0
  check "the stranger's library was not loaded" test ! -e "$scratch/marker"
  played_into "$player" "$player/conf.dat"
  check "the lock is in the player's folder" test -e "$player/.lock"
  check "the stranger's folder holds what it held" \
    test "$(ls -A "$scratch/stranger")" = Data -a "$(ls "$scratch/stranger/Data" | wc -l)" = 19
  loads_nothing_from_stranger "the installed game" "$home" "$root/$bindir/tolvan"
  check "no installed file changed:
$(diff <(echo "$before") <(inventory "$root"))" test "$before" = "$(inventory "$root")"

  # In a real window, on a virtual display, the window shows the installed icon.
  if command -v Xvfb >/dev/null; then
    sed -i 's/^headless=1$/headless=0/; s/^quit_after=70$/quit_after=20/' "$player/Config.dat"
    status=0
    # A real window loads the X11 and GL libraries, whose allocations a sanitized build would
    # report at exit: the leak check is the headless runs'.
    play "$home" "$scratch/stranger" env SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 \
      ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$xvfb_runner" "$root/$bindir/tolvan" \
      >"$scratch/output.txt" 2>&1 || status=$?
    check "the installed game in a window exits 0, not $status: $(cat "$scratch/output.txt")" test "$status" = 0
    check "the window shows the installed icon: $(grep icon "$player/Trace.log" || true)" \
      grep -qxF "window icon: $root/$datadir/tolvan/Icon.png, 128x128" "$player/Trace.log"
    automation "$player/Config.dat"
    check "the window's run left the installed files as they were" test "$before" = "$(inventory "$root")"
  fi

  # The first start of a player without XDG_DATA_HOME makes ~/.local/share/tolvan/; with it set,
  # the folder is under it. A video driver that does not exist stops the game once its folder is
  # made and its log written.
  play "$scratch/fresh" "$scratch/stranger" env SDL_VIDEODRIVER=none-such "$root/$bindir/tolvan" \
    >/dev/null 2>&1 || true
  check "the first start makes ~/.local/share/tolvan/ and logs there" \
    test -s "$scratch/fresh/.local/share/tolvan/Trace.log"
  play "$scratch/fresh" "$scratch/stranger" env SDL_VIDEODRIVER=none-such XDG_DATA_HOME="$scratch/xdg" \
    "$root/$bindir/tolvan" >/dev/null 2>&1 || true
  check "with XDG_DATA_HOME, the player's folder is under it" test -s "$scratch/xdg/tolvan/Trace.log"

  # A pack of the player's own is read in place of the installed one: a pack that is no archive
  # is named in Trace.log from the player's folder.
  mkdir -p "$player/Data"
  printf 'not a zip archive' >"$player/Data/SOUND.dat"
  play "$home" "$scratch/stranger" "$root/$bindir/tolvan" >/dev/null 2>&1 || true
  check "the player's own pack is read" grep -q 'SOUND.dat: cannot be opened' "$player/Trace.log"
  rm -r "$player/Data"

  # The tree moved to another prefix still plays.
  mkdir -p "$scratch/moved/opt"
  mv "$root" "$scratch/moved/opt/tolvan"
  plays_installed "the moved tree" "$home" "$scratch/moved/opt/tolvan/$bindir/tolvan"
  ;;

package)
  (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.txt" 2>&1) ||
    fail "cpack -G DEB: $(cat "$scratch/cpack.txt")"
  # Split as Debian splits a game: tolvan, the game for this architecture, and tolvan-data, its
  # packs, one package for every architecture.
  arch=$(dpkg --print-architecture)
  debs=("tolvan_${version}_$arch.deb" "tolvan-data_${version}_all.deb")
  deb=$scratch/package/${debs[0]} data_deb=$scratch/package/${debs[1]}
  made=$(cd "$scratch/package" && find . -maxdepth 1 -name '*.deb' -printf '%P\n' | LC_ALL=C sort)
  check "the packages are ${debs[*]}, not: $made" test "$made" = "$(printf '%s\n' "${debs[@]}" | LC_ALL=C sort)"
  field_is() { # field_is DEB FIELD VALUE
    local got
    got=$(dpkg-deb -f "$1" "$2" 2>/dev/null || true)
    check "$(basename "$1"): $2 is '$3', not '$got'" test "$got" = "$3"
  }
  field_is "$deb" Package tolvan
  field_is "$deb" Architecture "$arch"
  field_is "$deb" Version "$version"
  field_is "$data_deb" Package tolvan-data
  field_is "$data_deb" Architecture all
  field_is "$data_deb" Version "$version"
  field_is "$data_deb" Source tolvan
  field_is "$data_deb" Depends ''
  contents=$(dpkg-deb -c "$deb" | awk '{print $6}' || true)
  data_contents=$(dpkg-deb -c "$data_deb" | awk '{print $6}' || true)
  # Laid out as Debian lays out a game: the binary in /usr/games, the menu entry, the icons and the
  # AppStream data where desktops look whatever the packs' folder, the manual page and the
  # changelog compressed.
  for file in usr/games/tolvan "usr/$libdir/tolvan/Velmaron.so" "usr/$libdir/tolvan/libcompat.so" \
    "usr/$datarootdir/applications/$app_id.desktop" "usr/$datarootdir/icons/hicolor/256x256/apps/$app_id.png" \
    "usr/$datarootdir/metainfo/$app_id.metainfo.xml" "usr/$mandir/man6/tolvan.6.gz" "usr/$docdir/copyright" \
    "usr/$docdir/changelog.gz"; do
    check "tolvan holds /$file" grep -qxF "./$file" <<<"$contents"
  done
  # The binary is /usr/games/tolvan whatever the build's CMAKE_INSTALL_BINDIR (games/ among them),
  # and the package holds no other.
  binaries=$(grep -E '/tolvan$' <<<"$contents" || true)
  check "the package's only binary is /usr/games/tolvan, not:
$binaries" test "$binaries" = ./usr/games/tolvan
  # tolvan-data holds the packs and the window's icon, which the game reads from the packs' folder,
  # and a copyright and a changelog of its own; tolvan none of them, and no file is in both.
  data_docdir=${docdir%/*}/tolvan-data
  data_expected=("usr/$datadir/tolvan/Icon.png" "usr/$data_docdir/copyright" "usr/$data_docdir/changelog.gz")
  for pack in "$build/Data/"*.dat; do data_expected+=("usr/$datadir/tolvan/$(basename "$pack")"); done
  expected_files=$(printf './%s\n' "${data_expected[@]}" | LC_ALL=C sort)
  data_files=$(grep -v '/$' <<<"$data_contents" | LC_ALL=C sort)
  check "tolvan-data holds the packs, the window's icon, its copyright and changelog and no other file:
$(diff <(echo "$expected_files") <(echo "$data_files"))" test "$expected_files" = "$data_files"
  check "tolvan holds nothing of the packs' folder" test -z "$(grep -F "./usr/$datadir/tolvan/" <<<"$contents" || true)"
  check "no file is in both packages: $(comm -12 <(grep -v '/$' <<<"$contents" | LC_ALL=C sort) <(echo "$data_files"))" \
    test -z "$(comm -12 <(grep -v '/$' <<<"$contents" | LC_ALL=C sort) <(echo "$data_files"))"
  check "the packages hold no uncompressed manual page" \
    test -z "$(grep -E '\.6$' <<<"$contents$data_contents" || true)"
  check "the packages hold nothing of the tests" \
    test -z "$(grep -E 'test|bench|fuzz|road|gtest|marker' <<<"$contents$data_contents" || true)"
  depends=$(dpkg-deb -f "$deb" Depends || true)
  for package in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libzip4 \
    libfontconfig1 fonts-ipafont-gothic; do
    check "Depends names $package: $depends" grep -qE "(^|, )$package( |,|$)" <<<"$depends"
  done
  check "Depends names tolvan-data (= $version): $depends" grep -qxF "tolvan-data (= $version)" <<<"${depends//, /$'\n'}"
  check "Depends names no private library: $depends" test -z "$(grep -o 'compat\|Velmaron' <<<"$depends" || true)"

  # lintian finds no error and no warning in either package but bogus-mail-host (in the control
  # file and the changelog): the default maintainer's address, tolvan@localhost, is no address
  # anyone reads, and a packager gives theirs (-DTOLVAN_PACKAGE_MAINTAINER). The packs are not in
  # the architecture's package: no note of a big /usr/share in it either.
  status=0
  lintian --display-info --fail-on none "$deb" "$data_deb" >"$scratch/lintian.txt" 2>"$scratch/lintian-errors.txt" ||
    status=$?
  check "lintian exits 0, not $status: $(cat "$scratch/lintian-errors.txt")" test "$status" = 0
  tags=$(grep -E '^[EW]: ' "$scratch/lintian.txt" |
    grep -vE '^E: tolvan(-data)?: bogus-mail-host(-in-debian-changelog)?( |$)' || true)
  check "lintian finds no error or warning:
$tags" test -z "$tags"
  tags=$(grep -F arch-dep-package-has-big-usr-share "$scratch/lintian.txt" || true)
  check "lintian finds no big /usr/share in tolvan: $tags" test -z "$tags"
  check "lintian has read both packages: $(cat "$scratch/lintian.txt")" \
    grep -qE '^E: tolvan-data: bogus-mail-host ' "$scratch/lintian.txt"

  # The game unpacked from the two packages (anywhere: the tree names no prefix) plays from its
  # games/, where the desktop entry's Exec finds it on the PATH.
  unpacked=$scratch/unpacked
  for file in "$deb" "$data_deb"; do dpkg-deb -x "$file" "$unpacked" || fail "dpkg-deb -x $file"; done

  # Nothing the game is made of names the folders it was built in: the build's binaries as built
  # (with their debug information, in a build that has it), and every file of the packages.
  source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  for folder in "$source" "$(cd "$source" && pwd -P)" "$build" "$(cd "$build" && pwd -P)"; do
    named=$({ grep -laF "$folder/" "$build/tolvan" "$build/libcompat.so" "$build/Data/Velmaron.so" || true
      grep -rlaF "$folder/" "$unpacked" || true; } | sort -u)
    check "no file of the game names $folder/:
$named" test -z "$named"
  done

  # With SOURCE_DATE_EPOCH, each package is the same bytes whenever and by whomever it is made:
  # every member and entry is dated then, the compressed members hold no time of their own, and
  # the packager's umask sets no mode.
  epoch=1700000000 when=$(TZ=UTC date -d @1700000000 '+%Y-%m-%d %H:%M')
  for run in 1 2; do
    ((run == 1)) || sleep 1.1
    (cd "$build" && umask $((run == 1 ? 22 : 2)) && SOURCE_DATE_EPOCH=$epoch cpack -G DEB -B "$scratch/dated$run" \
      >"$scratch/cpack.txt" 2>&1) || fail "SOURCE_DATE_EPOCH=$epoch cpack -G DEB: $(cat "$scratch/cpack.txt")"
  done
  for name in "${debs[@]}"; do
    dated=$scratch/dated1/$name
    check "two $name made at two times, with two umasks, with SOURCE_DATE_EPOCH are the same bytes: $(cmp "$dated" "$scratch/dated2/$name" 2>&1)" \
      cmp -s "$dated" "$scratch/dated2/$name"
    undated=$(TZ=UTC dpkg-deb -c "$dated" | grep -vF " $when " || true)
    check "every entry of $name is dated $when:
$undated" test -z "$undated"
    undated=$(TZ=UTC ar tv "$dated" | grep -vF "$(TZ=UTC date -d @$epoch '+%b %e %H:%M %Y')" || true)
    check "every member of $name is dated $when:
$undated" test -z "$undated"
  done
  entry_exec=$(sed -n 's/^Exec=//p' "$unpacked/usr/$datarootdir/applications/$app_id.desktop")
  check "the desktop entry's Exec=$entry_exec is in /usr/games" test -x "$unpacked/usr/games/$entry_exec"
  out=$(play "$scratch" "$scratch" "$unpacked/usr/games/tolvan" --version) || fail "the package's --version exits $?"
  check "the package's --version: '$out'" test "$out" = "TOLVAN -THE IRON LANTERN ROAD- $version"
  mkdir -p "$scratch/stranger/Data"
  cp "$marker_library" "$scratch/stranger/Data/Velmaron.so"
  plays_installed "the packages' game" "$scratch/home" "$unpacked/usr/games/tolvan"
  ;;

player_folder)
  dest=$scratch/dest prefix=/opt/tolvan
  DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$scratch/install.txt" ||
    fail "cmake --install: $(cat "$scratch/install.txt")"
  game=$dest$prefix/$bindir/tolvan installed=$dest$prefix/$datadir/tolvan
  home=$scratch/home player=$scratch/home/.local/share/tolvan work=$scratch/work
  mkdir -p "$player/Data" "$work"

  # A relative XDG_DATA_HOME is not used: the folder is in HOME. A name beginning with '\' is a
  # name in that folder, and a damaged pack of the player's gives way to the installed one.
  printf '[automation]\nheadless=1\nfast=1\ntrace=\\t.txt\nquit_after=5\n' >"$player/Config.dat"
  printf 'not a zip archive' >"$player/Data/SOUND.dat"
  status=0
  play "$home" "$work" env XDG_DATA_HOME=rel "$game" >"$scratch/output.txt" 2>&1 || status=$?
  check "with a relative XDG_DATA_HOME the game exits 0, not $status: $(cat "$scratch/output.txt")" test "$status" = 0
  check "nothing is made in the folder it was started in: $(ls -A "$work")" test -z "$(ls -A "$work")"
  check "trace=\\t.txt is t.txt in the player's folder, with the installed pack's sounds" \
    grep -q ' load-sound 0 .* ok$' "$player/t.txt"
  check "Trace.log names the player's damaged pack: $(grep pack "$player/Trace.log" || true)" \
    grep -qxF "pack DATA/SOUND.dat: cannot be opened: $player/Data/SOUND.dat: Not a zip archive" "$player/Trace.log"
  check "Trace.log says the installed pack is read in its place" \
    grep -qxF "pack DATA/SOUND.dat: the installed $installed/SOUND.dat is read in its place" "$player/Trace.log"

  # A player's pack whose directory is whole but whose entries are overwritten, from byte 100 to
  # 60 % of the file: every sound loads, each entry that cannot be read from the installed pack,
  # and Trace.log names the player's file and the entry.
  cp "$installed/SOUND.dat" "$player/Data/SOUND.dat"
  size=$(stat -c %s "$player/Data/SOUND.dat")
  head -c $((size * 60 / 100 - 100)) /dev/zero | tr '\0' U |
    dd of="$player/Data/SOUND.dat" bs=64K seek=100 oflag=seek_bytes conv=notrunc status=none
  printf '[automation]\nheadless=1\nfast=1\ntrace=trace.txt\nquit_after=5\n' >"$player/Config.dat"
  plays_every_sound "with entries of the player's pack damaged" "$home" "$work" "$game"
  entries=$(grep -cE "^pack DATA/SOUND.dat: entry [^ ]+ of $player/Data/SOUND.dat .*; it is read from the installed $installed/SOUND.dat\$" \
    "$player/Trace.log" || true)
  check "Trace.log names the player's file and each damaged entry: $(grep -m 3 'pack DATA/SOUND' "$player/Trace.log" || true)" \
    test "$entries" -ge 10
  rm -r "$player/Data" "$player/trace.txt"

  # A player's SOUND.dat and BG.dat that hold a few whole entries (the first five of the installed
  # ones: a player's own sounds and pictures) lie over the installed packs: every sound and picture
  # loads, each entry they lack from the installed pack, and Trace.log says once a pack how many
  # entries came from which.
  mkdir -p "$player/Data"
  for pack in SOUND BG; do
    "$partial_pack" "$installed/$pack.dat" "$player/Data/$pack.dat" 5 || fail "partial_pack $pack.dat"
  done
  plays_every_sound "with packs of a few entries of the player's" "$home" "$work" "$game"
  check "every picture loads: $(grep ' load-texture .* missing$' "$player/trace.txt" || true)" \
    test -z "$(grep ' load-texture .* missing$' "$player/trace.txt" || true)"
  check "no entry is missing: $(grep -m 3 'no entry' "$player/Trace.log" || true)" \
    test -z "$(grep 'no entry' "$player/Trace.log" || true)"
  check "Trace.log says once that 5 sounds are the player's and 65 the installed pack's: $(grep 'pack DATA/SOUND' "$player/Trace.log" || true)" \
    test "$(grep -cxF "pack DATA/SOUND.dat: 5 entries read from the player's $player/Data/SOUND.dat, 65 from the installed $installed/SOUND.dat" "$player/Trace.log" || true)" = 1
  check "Trace.log says once that 5 pictures are the player's and 3 the installed pack's: $(grep 'pack Data/BG' "$player/Trace.log" || true)" \
    test "$(grep -cxF "pack Data/BG.dat: 5 entries read from the player's $player/Data/BG.dat, 3 from the installed $installed/BG.dat" "$player/Trace.log" || true)" = 1
  rm -r "$player/Data" "$player/trace.txt"

  # Pad layouts and a button map that are FIFOs hold nothing up: both are named in Trace.log, and
  # the game plays as without them. The pads are read in a window (SDL's dummy driver: no
  # display needed), not in a headless run.
  mkfifo "$player/gamecontrollerdb.txt" "$player/conf.dat"
  printf '[automation]\nheadless=0\nfast=1\ntrace=trace.txt\nquit_after=20\n' >"$player/Config.dat"
  status=0
  play "$home" "$work" env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 "$game" \
    >"$scratch/output.txt" 2>&1 || status=$?
  check "with FIFOs for the pad layouts and the button map the game exits 0, not $status: $(cat "$scratch/output.txt")" \
    test "$status" = 0
  check "the game plays to its quit with FIFOs" grep -q ' quit$' "$player/trace.txt"
  check "Trace.log names the pad layouts: $(grep 'pad layouts' "$player/Trace.log" || true)" \
    grep -qxF "pad layouts $player/gamecontrollerdb.txt cannot be read: a FIFO, not a regular file" "$player/Trace.log"
  check "Trace.log names the button map: $(grep 'conf.dat' "$player/Trace.log" || true)" \
    grep -qF "Data/conf.dat: a FIFO, not a regular file; the default actions are used" "$player/Trace.log"
  rm "$player/gamecontrollerdb.txt" "$player/conf.dat" "$player/trace.txt"

  # A FIFO at Trace.log holds nothing up either: it is named on stderr and left as it is.
  rm -f "$player/Trace.log"
  mkfifo "$player/Trace.log"
  status=0
  play "$home" "$work" env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 "$game" \
    >"$scratch/output.txt" 2>&1 || status=$?
  check "with a FIFO at Trace.log the game exits 0, not $status: $(cat "$scratch/output.txt")" test "$status" = 0
  check "the game plays to its quit with a FIFO at Trace.log" grep -q ' quit$' "$player/trace.txt"
  check "stderr names the FIFO at Trace.log: $(cat "$scratch/output.txt")" \
    grep -qxF "$player/Trace.log is not written: a FIFO, not a regular file" "$scratch/output.txt"
  check "the FIFO at Trace.log is left as it is" test -p "$player/Trace.log"
  rm "$player/Trace.log" "$player/trace.txt"

  # An empty XDG_DATA_HOME is not used either (a video driver that does not exist stops the game
  # once its folder is made and its log written); a relative HOME with no usable XDG_DATA_HOME
  # stops before anything is made.
  root_had_tolvan=$(test -e /tolvan && echo yes || echo no)
  play "$scratch/empty-xdg" "$work" env SDL_VIDEODRIVER=none-such XDG_DATA_HOME= "$game" >/dev/null 2>&1 || true
  check "an empty XDG_DATA_HOME leaves the folder in HOME" test -s "$scratch/empty-xdg/.local/share/tolvan/Trace.log"
  [[ $root_had_tolvan == yes ]] || check "an empty XDG_DATA_HOME makes no /tolvan" test ! -e /tolvan
  status=0
  err=$(play home "$scratch" env HOME=home "$game" 2>&1) || status=$?
  check "a relative HOME exits 1, not $status" test "$status" = 1
  check "a relative HOME is named: $err" grep -qF "HOME (home) is not an absolute path" <<<"$err"
  check "a relative HOME makes nothing: $(ls -A "$work")" test -z "$(ls -A "$work")"

  # A second start leaves every file of the running game as it was, and names the lock and the
  # game that holds it. The running game is held still while the second one starts.
  rm -rf "$player/Data" "$player/t.txt" "$player/Trace.log"
  printf '[automation]\nheadless=1\ntrace=trace.txt\nquit_after=3000\n' >"$player/Config.dat"
  mkdir -p "$player/ScreenShot"
  printf 'shot' >"$player/ScreenShot/0001.png"
  printf '8123456789' >"$player/conf.dat"
  printf 'an earlier error\n' >"$player/Error.log"
  rm -f "$player/.lock" # the earlier runs' process ids: the lock names the first game only
  play "$home" "$work" "$game" >"$scratch/first.txt" 2>&1 &
  first=$!
  running=
  for _ in $(seq 600); do # up to a minute on a busy machine
    grep -q '^headless' "$player/Trace.log" 2>/dev/null && running=$(cat "$player/.lock" 2>/dev/null || true)
    [[ -n $running ]] && break
    sleep 0.1
  done
  if [[ -z $running ]]; then
    fail "the first game does not start: $(cat "$scratch/first.txt")"
  else
    kill -STOP "$running"
    before=$(inventory "$player")
    status=0
    err=$(play "$home" "$work" "$game" 2>&1) || status=$?
    after=$(inventory "$player")
    kill -CONT "$running"
    kill "$running"
    check "a second start exits as the game always did, 254, not $status" test "$status" = 254
    check "a second start names the lock and the running game: $err" \
      grep -qF "The game running as process $running holds the lock $player/.lock" <<<"$err"
    check "a second start leaves the running game's files as they were:
$(diff <(echo "$before") <(echo "$after"))" test "$before" = "$after"
  fi
  wait "$first" || true

  # A player's folder that exists but cannot be written stops the game, names the folder and
  # writes nothing: a dangling link, a file where the folder should be.
  mkdir -p "$scratch/link" "$scratch/file"
  ln -s "$scratch/nowhere" "$scratch/link/tolvan"
  printf 'x' >"$scratch/file/tolvan"
  for xdg in "$scratch/link" "$scratch/file"; do
    status=0
    err=$(play "$home" "$work" env SDL_VIDEODRIVER=none-such XDG_DATA_HOME="$xdg" "$game" 2>&1) || status=$?
    check "$xdg/tolvan: exits 1, not $status" test "$status" = 1
    check "$xdg/tolvan: named as cannot be written: $err" grep -qF "$xdg/tolvan, cannot be written: " <<<"$err"
  done
  check "the dangling link's target is not made" test ! -e "$scratch/nowhere"
  check "the file is left as it was" test "$(cat "$scratch/file/tolvan")" = x
  check "nothing is written into the working directory: $(ls -A "$work")" test -z "$(ls -A "$work")"
  ;;

read_only_folder)
  # Root writes whatever the permission bits say: the game runs as a user that is not root, as
  # nobody when the test runs as root.
  as_player=()
  if ((EUID == 0)); then
    if command -v setpriv >/dev/null; then
      as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    elif command -v runuser >/dev/null; then
      as_player=(runuser -m -u nobody --) # -m: the player's HOME and XDG folders kept
    else
      echo "SKIP: running as root, with neither setpriv nor runuser to run the game as nobody"
      exit 77
    fi
  fi
  chmod 755 "$scratch"
  dest=$scratch/dest prefix=/opt/tolvan
  DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$scratch/install.txt" ||
    fail "cmake --install: $(cat "$scratch/install.txt")"
  game=$dest$prefix/$bindir/tolvan
  home=$scratch/home player=$scratch/home/.local/share/tolvan work=$scratch/work
  mkdir -p "$home" "$work"
  ((EUID != 0)) || chown nobody:nogroup "$home" "$work"
  # The sanitizers' suppression files are named by path in their options, and may lie in a clone
  # that the player cannot enter (under a folder of mode 0700): the player reads copies in scratch.
  for options in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS; do
    [[ ${!options-} =~ (^|:)suppressions=([^:]+) ]] || continue
    file=${BASH_REMATCH[2]}
    install -m 644 "$file" "$scratch/$options.supp"
    export "$options=${!options/"suppressions=$file"/suppressions=$scratch/$options.supp}"
  done
  if ! "${as_player[@]}" test -x "$game" -a -w "$home"; then
    echo "SKIP: ${as_player[*]:-this user} cannot reach $scratch"
    exit 77
  fi

  # The first start makes the folder, plays and leaves its lock.
  status=0
  "${as_player[@]}" mkdir -p "$player"
  "${as_player[@]}" sh -c 'printf "[automation]\nheadless=1\nfast=1\nquit_after=5\n" >"$1"' - "$player/Config.dat"
  play "$home" "$work" "${as_player[@]}" "$game" >"$scratch/output.txt" 2>&1 || status=$?
  check "the first start exits 0, not $status: $(cat "$scratch/output.txt")" test "$status" = 0
  check "the first start leaves its lock" test -e "$player/.lock"
  check "the first start logs" test -s "$player/Trace.log"

  # Made read-only since, the folder stops the next start as a folder that cannot be made does:
  # exit 1, the folder and the reason named, nothing written but the lock's process id.
  chmod 500 "$player"
  before=$(inventory "$player" | grep -v '\.lock$')
  status=0
  err=$(play "$home" "$work" "${as_player[@]}" "$game" 2>&1) || status=$?
  check "a read-only folder exits 1, not $status: $err" test "$status" = 1
  check "a read-only folder is named with the reason: $err" \
    grep -qF "The folder of the player's files, $player, cannot be written: Permission denied" <<<"$err"
  check "a read-only folder is left as it was:
$(diff <(echo "$before") <(inventory "$player" | grep -v '\.lock$'))" \
    test "$before" = "$(inventory "$player" | grep -v '\.lock$')"
  chmod 700 "$player"
  ;;

*)
  echo "unknown part $part" >&2
  exit 2
  ;;
esac

if ((failures > 0)); then
  echo "$part: $failures failed" >&2
  exit 1
fi
echo "$part: passed"
