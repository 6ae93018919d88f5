#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a Release tree in build-release/ (preset `bench`) and prints every benchmark figure
# beside its yardstick, all from this one run, since only ratios hold on a
# shared machine: repaints beside a frame copy, the window's work, and
# start-up time, peak memory and start-up instructions of the game beside a
# bare Qt window. Not part of the tests. TARVEL_BENCH_RUNS (default 15) sets
# how many times each program is started for the start-up time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tree="$root/build-release"
game="$tree/src/app/tarvel"
bare="$tree/bench/bench_bare_window"
firstPaint="$tree/bench/bench_first_paint"

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "met" : "NOT met" }'; }

# The measurements that need a display, run inside xvfb-run: writes its
# figures into the folder it is given.
if [ "${1:-}" = "--under-xvfb" ]; then
  out="$2"
  runs="${TARVEL_BENCH_RUNS:-15}"
  # Once each unmeasured, so that both start from warm file caches.
  "$firstPaint" "$game" >/dev/null 2>&1
  "$firstPaint" "$bare" >/dev/null 2>&1
  for _ in $(seq "$runs"); do
    "$firstPaint" "$game" 2>/dev/null >>"$out/startup-game"
    "$firstPaint" "$bare" 2>/dev/null >>"$out/startup-bare"
  done
  # Peak memory from outside: shown with its deal for half a second, then
  # closed as a window manager would close it.
  for name in game bare; do
    program="$game"
    [ "$name" = bare ] && program="$bare"
    for run in 1 2 3; do
      "$firstPaint" --hold 500 --close /usr/bin/time -v -o "$out/time-$name-$run" "$program" >/dev/null 2>&1
      awk -F': ' '/Maximum resident set size/ { print $2 }' "$out/time-$name-$run" >>"$out/rss-$name"
    done
  done
  # Instructions up to the idle window: counted until the window is mapped
  # and has painted, then dumped.
  for name in game bare; do
    program="$game"
    [ "$name" = bare ] && program="$bare"
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind-$name.%p" "$program" >/dev/null 2>&1 &
    pid=$!
    timeout 300 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    sleep 4
    callgrind_control --dump "$pid" >/dev/null 2>&1
    sleep 1
    kill "$pid"
    wait "$pid" || true
    mv "$out/callgrind-$name.$pid.1" "$out/callgrind-$name"
  done
  exit 0
fi

bash "$root/scripts/install-deps.sh" --bench
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --parallel >/dev/null)

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

echo "Tarvel benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), Release build"
echo "Machine: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(nproc) cores," \
  "load $(cut -d' ' -f1-3 /proc/loadavg); Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
echo

# In process, offscreen: the median of five measurements each.
for program in bench_board_paint bench_window_work bench_help_window; do
  QT_QPA_PLATFORM=offscreen "$tree/bench/$program" -csv -median 5 -minimumvalue 100 2>/dev/null | grep '^"'
done >"$out/inprocess.csv"
eval "$("$tree/programs/tables/tarvel-layout")"
awk -F',' -v frame="$client_width x $client_height" '
  { gsub(/"/, ""); key = $1 "/" $2; ms[key] = $4 }
  function row(label, key, base, unit) {
    printf "  %-44s %9.3f ms  %6.2f x %s\n", label, ms[key], ms[key] / ms[base], unit
  }
  END {
    print "In process, offscreen (median of 5):"
    row("frame copy, " frame, "copyFrame/", "copyFrame/", "frame copy")
    row("full repaint of the board, normal", "repaint/normal", "copyFrame/", "frame copy")
    row("full repaint of the board, with a selection", "repaint/with a selection", "copyFrame/", "frame copy")
    row("board drawn into a frame, normal", "drawBoardIntoFrame/normal", "copyFrame/", "frame copy")
    row("board drawn into a frame, with a selection", "drawBoardIntoFrame/with a selection", "copyFrame/", "frame copy")
    row("bare window repaint", "bareRepaint/", "copyFrame/", "frame copy")
    row("click on a card (selects, clears)", "click/on a card", "copyFrame/", "frame copy")
    row("click beside the board", "click/beside the board", "copyFrame/", "frame copy")
    row("new game (F2)", "newGame/", "copyFrame/", "frame copy")
    row("bare window built to its first paint", "firstPaint/bare window", "firstPaint/bare window", "bare")
    row("game window built to its first paint", "firstPaint/game window", "firstPaint/bare window", "bare")
    row("help window on F1: help.chm read, page painted", "openOnF1/", "firstPaint/bare window", "bare")
    worst = ms["repaint/normal"] > ms["repaint/with a selection"] ? ms["repaint/normal"] : ms["repaint/with a selection"]
    printf "  target: a full repaint within 2 x the frame copy: %s\n", worst <= 2 * ms["copyFrame/"] ? "met" : "NOT met"
  }' "$out/inprocess.csv"
echo

xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --under-xvfb "$out"

gameStart="$(median "$out/startup-game")"
bareStart="$(median "$out/startup-bare")"
startRatio="$(awk -v g="$gameStart" -v b="$bareStart" 'BEGIN { printf "%.2f", g / b }')"
echo "From outside, under Xvfb:"
echo "  process start to first painted window (median of $(wc -l <"$out/startup-game") starts each):"
printf '    %-40s %9.1f ms\n' "bare window" "$bareStart" "game" "$gameStart"
echo "    game / bare: $startRatio; target within 1.2: $(verdict "$startRatio" 1.2)"

gameRss="$(median "$out/rss-game")"
bareRss="$(median "$out/rss-bare")"
gameMb="$(awk -v k="$gameRss" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')"
bareMb="$(awk -v k="$bareRss" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')"
echo "  peak resident memory, shown with its first paint then closed (/usr/bin/time -v, median of 3):"
printf '    %-40s %9s MB\n' "bare window" "$bareMb" "game, a deal shown" "$gameMb"
echo "    target at most 40 MB: $(verdict "$gameMb" 40)"

totalIr() { awk '/^summary:/ { print $2 }' "$1"; }
gameIr="$(totalIr "$out/callgrind-game")"
bareIr="$(totalIr "$out/callgrind-bare")"
# The card image set's share: built, and flattened onto the table.
imagesIr="$(callgrind_annotate --inclusive=yes --threshold=100 "$out/callgrind-game" 2>/dev/null |
  awk 'match($0, /tarvel::TCardImageSet::(TCardImageSet\(\)|FlattenOnto)/) && !seen[substr($0, RSTART, RLENGTH)]++ {
         gsub(/,/, "", $1); sum += $1 } END { print sum + 0 }')"
echo "  instructions up to the idle window (callgrind):"
printf '    %-40s %13d\n' "bare window" "$bareIr" "game" "$gameIr"
awk -v g="$gameIr" -v b="$bareIr" -v i="${imagesIr:-0}" 'BEGIN {
  printf "    game / bare: %.2f; the card image set, built and flattened: %.1f %% of the game'"'"'s\n", g / b, 100 * i / g }'
