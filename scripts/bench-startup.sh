#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bash scripts/bench-startup.sh [ROUNDS]
# The game's start beside the bare window's (bench/BareWindow*), under Xvfb:
# the time from process start to the first painted window (bench_first_paint)
# and the peak resident memory with a deal shown (/usr/bin/time), quiet and
# then with two busy loops running beside it. Each round starts both
# programs, in turn first, so that whatever else the machine does weighs on
# both alike; medians over ROUNDS rounds (default 9). Uses the Release tree
# of scripts/bench.sh (build-release/, built when missing) or TARVEL_BENCH_TREE.
# Not part of the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-9}"
tree="${TARVEL_BENCH_TREE:-$root/build-release}"
game="$tree/src/app/tarvel"
bare="$tree/bench/bench_bare_window"
firstPaint="$tree/bench/bench_first_paint"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if [ "${1:-}" = "--under-xvfb" ]; then
  out="$2"
  rounds="$3"
  # start NAME PROGRAM: one start of each measure, into out/NAME-time and out/NAME-rss.
  start() {
    "$firstPaint" "$2" 2>/dev/null >>"$out/$1-time"
    "$firstPaint" --hold 500 --close /usr/bin/time -f %M -o "$out/rss" "$2" >/dev/null 2>&1
    cat "$out/rss" >>"$out/$1-rss"
  }
  "$firstPaint" "$game" >/dev/null 2>&1  # warm file caches for both
  "$firstPaint" "$bare" >/dev/null 2>&1
  for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
      start bare "$bare"
      start game "$game"
    else
      start game "$game"
      start bare "$bare"
    fi
  done
  exit 0
fi

if [ -z "${TARVEL_BENCH_TREE:-}" ]; then
  bash "$root/scripts/install-deps.sh" --bench
  (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --parallel >/dev/null)
fi

echo "Start-up beside the bare window, $(date -u '+%Y-%m-%d %H:%M UTC'), tree $(basename "$tree")" \
  "($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$tree/CMakeCache.txt"))"
echo "Machine: $(nproc) cores, load before $(cut -d' ' -f1-3 /proc/loadavg); $rounds rounds, medians"
printf '%-8s %12s %12s %7s %12s %12s %7s\n' "" "bare ms" "game ms" "ratio" "bare MB" "game MB" "ratio"
for condition in quiet loaded; do
  out="$(mktemp -d)"
  loops=()
  if [ "$condition" = loaded ]; then
    for _ in 1 2; do
      (while :; do :; done) &
      loops+=($!)
    done
  fi
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --under-xvfb "$out" "$rounds"
  for pid in "${loops[@]}"; do kill "$pid"; done
  bareTime="$(median <"$out/bare-time")"
  gameTime="$(median <"$out/game-time")"
  bareRss="$(median <"$out/bare-rss")"
  gameRss="$(median <"$out/game-rss")"
  awk -v c="$condition" -v bt="$bareTime" -v gt="$gameTime" -v br="$bareRss" -v gr="$gameRss" 'BEGIN {
    printf "%-8s %12.1f %12.1f %7.2f %12.1f %12.1f %7.2f\n", c, bt, gt, gt / bt, br * 1.024 / 1000, gr * 1.024 / 1000, gr / br }'
  rm -rf "$out"
done
