#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tarvel and runs every test, without a display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/configure.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build" --output-on-failure --parallel 2 "$@"
