#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bash scripts/configure.sh [PRESET]
# Installs what is missing, then configures and builds with one of
# CMakePresets.json's presets (default: `default`, into build/).
# `ci` builds the same tree with warnings as errors; `default` leaves that
# setting as it finds it, so that playing after a CI-style test run does not
# flip it and rebuild everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-default}"
bash "$root/scripts/install-deps.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel
