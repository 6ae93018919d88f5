#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tarvel and runs every test, without a display. TARVEL_PRESET=ci (as
# .ci/run sets it) builds the same tree with warnings as errors. Arguments go
# to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${TARVEL_PRESET:-default}"
bash "$root/scripts/configure.sh" "$preset"
cd "$root"
ctest --preset "$preset" "$@"
