#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds bench_hostile_help in the Release tree (preset `bench`, build-release/)
# and runs it: the game with each hostile help.chm of the tests beside it,
# opened by F1, offscreen. For each: what the player gets, how long clicks on
# the board wait meanwhile, the game's resident memory before and after (goal:
# within 150 MB) and its processor time in the 20 s after (goal: nothing
# burning). Not part of the tests; about three minutes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$root/build-release"
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target bench_hostile_help --parallel >/dev/null)

echo "The game with hostile help files, $(date -u '+%Y-%m-%d %H:%M UTC'), Release build, offscreen"
echo "Machine: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(nproc) cores," \
  "load $(cut -d' ' -f1-3 /proc/loadavg) at the start"
QT_QPA_PLATFORM=offscreen "$tree/bench/bench_hostile_help/bench_hostile_help" 2>/dev/null
echo "Load $(cut -d' ' -f1-3 /proc/loadavg) at the end"
