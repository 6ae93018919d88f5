#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game for the browser into build-web/: a folder any static server
# can serve (scripts/play-web.sh serves it). Installs what it needs (Debian's
# emscripten, Node, Chromium and its driver for the checks), builds the
# generators natively (in build/, or in TARVEL_HOST_BUILD) and the module
# with emscripten in build-emscripten/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
host="${TARVEL_HOST_BUILD:-$root/build}"
tree="$root/build-emscripten"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-deps.sh" --web

# Debian's emscripten runs its JavaScript tools with the system's Node,
# which finds their modules (acorn) only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The generators and tools, natively: card art, help pictures, the program's
# names for the page and its manifest, deal printer, solver, and the layout
# printer the checks read the board's numbers from.
if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$host" --parallel --target tarvel-cardart tarvel-help-picture tarvel-deal tarvel-solve tarvel-layout \
  tarvel-web-names

emcmake cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTARVEL_HOST_BUILD="$host" -DTARVEL_SITE_DIR="$root/build-web" \
  ${TARVEL_WARNINGS_AS_ERRORS:+-DCMAKE_COMPILE_WARNING_AS_ERROR="$TARVEL_WARNINGS_AS_ERRORS"} >/dev/null
cmake --build "$tree" --parallel --target tarvel-site
echo "The site is in $root/build-web:"
( cd "$root/build-web" && ls -l index.html tarvel.css tarvel.js tarvel.wasm sw.js manifest.webmanifest help )
