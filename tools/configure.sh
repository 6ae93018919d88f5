#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then configures and builds everything into build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
# The warnings setting is passed only when asked for, so that playing after a
# CI-style test run does not flip it and rebuild everything.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${TARVEL_WARNINGS_AS_ERRORS:+-DCMAKE_COMPILE_WARNING_AS_ERROR="$TARVEL_WARNINGS_AS_ERRORS"} >/dev/null
cmake --build "$root/build" --parallel
