#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running and testing Tarvel needs,
# and with an option those of one more job:
#   --fuzz     clang and its libFuzzer, for scripts/fuzz.sh
#   --bench    the Damage extension's headers, /usr/bin/time and valgrind, for scripts/bench.sh
#   --figures  /usr/bin/time and gnuplot, for scripts/solve-figures.sh
#   --windows  MinGW-w64, Wine, NSIS, zip and googletest's sources, for
#              scripts/build-windows.sh and scripts/test-windows.sh
#   --reproducible  faketime and diffoscope, for scripts/check-reproducible.sh
#   --web      emscripten, Node and terser, googletest's sources, Chromium, its driver and
#              Selenium, for scripts/build-web.sh and scripts/test-web.sh
# Does nothing when they are all present; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # the toolkit-free layers' tests are googletest programs
  libgtest-dev
  # packaging and its checks: the package test runs lintian and man
  dpkg-dev desktop-file-utils appstream lintian man-db
  xvfb xauth fonts-dejavu-core fonts-liberation
  # the help engine reads CHM files with libmspack; chmcmd compiles help.chm from its sources
  libmspack-dev fp-utils-3.2.2
  # the help engine inflates a picture's data to check it; its viewer's sandbox
  zlib1g-dev libseccomp-dev
  # for driving and photographing the real window under Xvfb
  xdotool x11-utils x11-apps netpbm
  # the board read by a screen reader's client: the accessibility bus, its
  # Python client, and a D-Bus session of the test's own
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-daemon
  # the screen reader itself, heard through its speech log; faketime fixes
  # the clock that picks its test's deal
  orca faketime
)
case "${1:-}" in
  "") ;;
  --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  --bench) packages+=(libxdamage-dev time valgrind) ;;
  --figures) packages+=(time gnuplot-nox) ;;
  # wine64 alone: the programs are 64-bit, and a 32-bit Wine needs a foreign
  # architecture. faketime fixes the clock that picks the first deal.
  # googletest's sources, built with MinGW-w64 for the same tests under Wine.
  --windows) packages+=(g++-mingw-w64-x86-64-posix wine wine64 nsis zip faketime time googletest) ;;
  --reproducible) packages+=(faketime diffoscope-minimal) ;;
  # emscripten brings clang, lld, binaryen and Node; the checks drive the
  # packaged Chromium, nothing downloaded.
  --web) packages+=(emscripten nodejs node-terser googletest chromium chromium-driver python3-selenium) ;;
  *) echo "usage: $0 [--fuzz | --bench | --figures | --windows | --reproducible | --web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
