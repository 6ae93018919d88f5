#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build's checks, as CTest tests labelled `web`
# (tests/web/CMakeLists.txt): the toolkit-free layers' googletest programs
# and the front-end's own under Node, and the site in Debian's Chromium,
# headless (tests/web/browser.py). Builds first (scripts/build-web.sh) unless
# TARVEL_SKIP_BUILD=1. Arguments go to ctest (e.g. -R web.browser.about).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$root/build-emscripten"
if [ "${TARVEL_SKIP_BUILD:-0}" != 1 ]; then
  bash "$root/scripts/build-web.sh"
fi
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake --build "$tree" --parallel --target tarvel-unit-tests tarvel-site >/dev/null
ctest --test-dir "$tree" --label-regex web --output-on-failure --parallel 2 "$@"
