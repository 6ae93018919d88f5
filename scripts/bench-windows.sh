#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A benchmark, not a test: tarvel.exe under Wine on Xvfb, from its start to
# its first painted window and its peak memory, against a bare Win32 window
# with a menu and against that window bound to the system's help engine as
# the game's start-up binds it, in the same run. Needs scripts/build-windows.sh first.
# Wine is already running (a persistent wineserver, warmed by one start
# that is not counted), as on a player's desktop Windows is: what is timed
# is the program's own start. RUNS (default 5) runs of each, taken in turn;
# prints the median and each run, then where the memory lies at the idle
# window, mapping by mapping (/proc/PID/smaps), against the bound window. Whatever happens, the Xvfb, the Wine
# server and the temporary folder go with the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
win="$root/build-windows"
runs="${RUNS:-5}"
cmake --build "$win/cross" --target bench-bare-window bench-bare-help-window >/dev/null
# The game's window is the one of the board's width (tarvel-layout, built
# natively beside the generators by scripts/build-windows.sh).
eval "$("$root/build/programs/tables/tarvel-layout")"

work="$(mktemp -d "${TMPDIR:-/tmp}/tarvel-windows-bench.XXXXXX")"
xvfb_pid=""
cleanup() {
  set +e
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
wineboot -i >/dev/null 2>&1
wineserver -w
cp "$win/tarvel.exe" "$win/help.chm" "$win/cross/out/bench-bare-window.exe" "$win/cross/out/bench-bare-help-window.exe" \
  "$work/"
wineserver -p  # persistent: it outlives each program

descendants() {  # every process below PID, deepest first
  local child
  for child in $(pgrep -P "$1"); do
    descendants "$child"
    echo "$child"
  done
}

# One run: milliseconds from the start to the window's first green pixel on
# screen, then the peak resident memory in kilobytes.
measure() {
  local exe="$1" start timer id="" pid p
  set +e  # a missed sample must not end the run
  rm -f "$work/rss"
  start=$(date +%s%N)
  (cd "$work" && exec /usr/bin/time -f %M -o "$work/rss" wine "$exe" >/dev/null 2>&1) &
  timer=$!
  for _ in $(seq 2000); do
    id="$(xwininfo -root -children 2>/dev/null | awk -v w="$client_width" '$0 ~ " " w "x[0-9]+\\+" && /\.exe"\)/ {print $1; exit}')"
    if [ -n "$id" ] && xwd -id "$id" -silent 2>/dev/null | xwdtopnm 2>/dev/null | pamdepth 255 >"$work/shot.ppm" &&
      python3 "$root/tests/windows/screen.py" colour "$work/shot.ppm" 008000 >/dev/null; then
      break
    fi
    sleep 0.005
  done
  echo $((($(date +%s%N) - start) / 1000000))
  sleep 0.5
  # The program's mappings at its idle window, for the table of where the
  # memory lies: the largest process below the timer is the program.
  if [ -n "${2:-}" ]; then
    pid="$(for p in $(descendants "$timer"); do
      echo "$(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null || echo 0) $p"
    done | sort -n | tail -1 | cut -d' ' -f2)"
    [ -n "$pid" ] && cat "/proc/$pid/smaps" >"$2" 2>/dev/null
  fi
  # The program ends; the server stays for the next run.
  for pid in $(descendants "$timer"); do kill "$pid" 2>/dev/null || true; done
  wait "$timer" 2>/dev/null || true
  tail -1 "$work/rss"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

(measure bench-bare-window.exe >/dev/null)  # Wine's own first start, not counted
declare -A times memory
for _ in $(seq "$runs"); do
  for exe in bench-bare-window.exe bench-bare-help-window.exe tarvel.exe; do
    mapfile -t result < <(measure "$exe" "$work/$exe.smaps")
    times[$exe]+="${result[0]:-?} "
    memory[$exe]+="${result[1]:-?} "
  done
done
for exe in bench-bare-window.exe bench-bare-help-window.exe tarvel.exe; do
  printf '%-22s first paint %5s ms (runs: %s)   peak memory %6s KB (runs: %s)\n' "$exe" \
    "$(printf '%s\n' ${times[$exe]} | median)" "${times[$exe]% }" \
    "$(printf '%s\n' ${memory[$exe]} | median)" "${memory[$exe]% }"
done

# Where the memory lies at the idle window (the last run of each): resident
# kilobytes by mapping, the game's surplus first. A DLL's pages are read from
# its file and shared with every process that maps it; "private" is what
# the process alone holds (the heap, written pages, anonymous memory).
peak() { printf '%s\n' ${memory[$1]} | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "?" }'; }
echo "peak memory, game over bare window: $(ratio "$(peak tarvel.exe)" "$(peak bench-bare-window.exe)") x;" \
  "over the bare window bound to the help engine: $(ratio "$(peak tarvel.exe)" "$(peak bench-bare-help-window.exe)") x" \
  "(goal: at most 1.1 x)"
# Against the window bound to the help engine, as the game is.
python3 - "$work/bench-bare-help-window.exe.smaps" "$work/tarvel.exe.smaps" <<'PY'
import os, sys
def read(path):
    rss, private, name = {}, {}, None
    try:
        lines = open(path).read().splitlines()
    except OSError:
        return rss, private
    for line in lines:
        field = line.split()
        if not field:
            continue
        if not field[0].endswith(':'):
            path = field[5] if len(field) > 5 else '[anonymous]'
            name = path if path.startswith('[') else os.path.basename(path)
        elif field[0] == 'Rss:':
            rss[name] = rss.get(name, 0) + int(field[1])
        elif field[0] in ('Private_Clean:', 'Private_Dirty:'):
            private[name] = private.get(name, 0) + int(field[1])
    return rss, private
(bare, bare_private), (game, game_private) = read(sys.argv[1]), read(sys.argv[2])
print(f"{'at the idle window, KB':34} {'bound':>8} {'game':>8} {'more':>8}")
rows = sorted(set(bare) | set(game), key=lambda n: (bare.get(n, 0) - game.get(n, 0), n))
for name in rows:
    b, g = bare.get(name, 0), game.get(name, 0)
    if abs(g - b) >= 40:
        print(f"{name[:34]:34} {b:8} {g:8} {g - b:+8}")
print(f"{'resident in all':34} {sum(bare.values()):8} {sum(game.values()):8} {sum(game.values()) - sum(bare.values()):+8}")
print(f"{'of it private':34} {sum(bare_private.values()):8} {sum(game_private.values()):8} "
      f"{sum(game_private.values()) - sum(bare_private.values()):+8}")
PY
