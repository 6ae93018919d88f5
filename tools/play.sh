#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tarvel and starts the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/configure.sh"
exec "$root/build/src/app/tarvel" "$@"
