#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A benchmark, not a test: tarvel.exe under Wine on Xvfb, from its start to
# its first painted window and its peak memory, against a bare Win32 window
# with a menu, in the same run. Needs scripts/build-windows.sh first.
# RUNS (default 5) runs of each; prints the median and each run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
win="$root/build-windows"
runs="${RUNS:-5}"
cmake --build "$win/cross" --target bench-bare-window >/dev/null

work="$(mktemp -d /tmp/tarvel-windows-bench.XXXXXX)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'wineserver -k 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
wineboot -i >/dev/null 2>&1
wineserver -w
cp "$win/tarvel.exe" "$win/help.chm" "$win/cross/out/bench-bare-window.exe" "$work/"

# One run: milliseconds from the start to the window's first green pixel on
# screen, then the peak resident memory in kilobytes.
measure() {
  local exe="$1" start id=""
  wineserver -p >/dev/null 2>&1  # a running server, as a player's desktop has
  start=$(date +%s%N)
  (cd "$work" && /usr/bin/time -f %M -o "$work/rss" wine "$exe" >/dev/null 2>&1 &)
  for _ in $(seq 2000); do
    id="$(xwininfo -root -children 2>/dev/null | awk '/ 709x(6[0-9][0-9])\+/ && /\.exe"\)/ {print $1; exit}')"
    if [ -n "$id" ] && xwd -id "$id" -silent 2>/dev/null | xwdtopnm 2>/dev/null | pamdepth 255 >"$work/shot.ppm" &&
      python3 "$root/tests/windows/screen.py" colour "$work/shot.ppm" 008000 >/dev/null; then
      break
    fi
    sleep 0.005
  done
  echo $((($(date +%s%N) - start) / 1000000))
  sleep 0.5
  wineserver -k 2>/dev/null
  for _ in $(seq 100); do [ -s "$work/rss" ] && break; sleep 0.05; done
  tail -1 "$work/rss"
  rm -f "$work/rss"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

for exe in bench-bare-window.exe tarvel.exe; do
  times=() memory=()
  for _ in $(seq "$runs"); do
    mapfile -t result < <(measure "$exe")
    times+=("${result[0]}")
    memory+=("${result[1]}")
  done
  printf '%-22s first paint %5s ms (runs: %s)   peak memory %6s KB (runs: %s)\n' "$exe" \
    "$(printf '%s\n' "${times[@]}" | median)" "${times[*]}" \
    "$(printf '%s\n' "${memory[@]}" | median)" "${memory[*]}"
done
