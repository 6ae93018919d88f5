#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows programs under Wine on Xvfb, as CTest tests labelled `windows`
# (tests/windows/CMakeLists.txt, the checks in tests/windows/wine/), and the
# toolkit-free layers' googletest programs, the Linux suite's own. Builds
# both first (scripts/configure.sh, scripts/build-windows.sh) unless
# TARVEL_SKIP_BUILD=1. Arguments go to ctest (e.g. -R windows.play).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cross="$root/build-windows/cross"
if [ "${TARVEL_SKIP_BUILD:-0}" != 1 ]; then
  bash "$root/scripts/configure.sh"
  bash "$root/scripts/build-windows.sh"
fi
cmake --build "$cross" --target tarvel-noversion tarvel-probe hhctrl-planted version-planted planted-any bench-bare-window bench-bare-help-window tarvel-a11y-client \
  tarvel-unit-tests >/dev/null
ctest --test-dir "$cross" --label-regex windows --output-on-failure --parallel 2 "$@"
