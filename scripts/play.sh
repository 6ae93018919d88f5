#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tarvel and starts the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/configure.sh" default
exec "$root/build/src/app/tarvel" "$@"
