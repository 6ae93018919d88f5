# SPDX-License-Identifier: MIT
# What every Windows check under Wine shares; sourced by the scripts beside
# it, which CTest runs (tests/windows/CMakeLists.txt registers them and sets
# the paths below). A script calls `check NAME COMMAND...` for each thing it
# asserts, then `finish`: its exit code is the number of failed checks, and a
# script that checked nothing fails.
#
#   TARVEL_SOURCE      the source tree
#   TARVEL_HOST_BUILD  the native build (tarvel-deal, tarvel-solve, the help pictures,
#                      tarvel-layout: every position and size a check uses)
#   TARVEL_DIST        what is shipped: tarvel.exe, help.chm, the installer
#   TARVEL_CROSS       the cross-compiled tree (its out/ holds the test helpers)
#   TARVEL_WINE_BASE   a booted Wine prefix, never changed by a check
set -uo pipefail
root="$TARVEL_SOURCE"
host="$TARVEL_HOST_BUILD"
win="$TARVEL_DIST"
cross="$TARVEL_CROSS"
screen_py=(python3 "$root/tests/windows/screen.py")
title='Пасьянс "Тарвель"'
# The board's and the About box's numbers, as the game lays them out:
# client_width, cell_x[cell], about_width... (programs/tables/layout.cpp).
eval "$("$host/programs/tables/tarvel-layout")" || { echo "FAIL tarvel-layout prints the layout"; exit 1; }
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

work="$(mktemp -d "${TMPDIR:-/tmp}/tarvel-wine.XXXXXX")"
checks=0
failures=0
pass() { echo "PASS $*"; checks=$((checks + 1)); }
fail() { echo "FAIL $*"; checks=$((checks + 1)); failures=$((failures + 1)); }
check() {  # check NAME COMMAND...: passes when the command succeeds
  local name="$1"
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}
finish() {  # the exit code: failures, or 1 when nothing was checked
  echo "$checks checks, $failures failed"
  [ "$checks" -gt 0 ] || exit 1
  exit "$failures"
}

cleanup() {
  case "${WINEPREFIX:-}" in "$work"/*) wineserver -k 2>/dev/null ;; esac
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# own_prefix: a prefix of this check's own, copied from the booted one, so
# that its wineserver (killed to restart the clock) is nobody else's.
# Its 700 MB of Wine's DLLs are hard links, which Wine never writes to; the
# registry files, which it does rewrite, are copies.
own_prefix() {
  local file
  cp -al "$TARVEL_WINE_BASE" "$work/prefix" || return 1
  for file in "$work"/prefix/*.reg "$work/prefix/.update-timestamp"; do
    [ -f "$file" ] || continue
    cp --remove-destination "$TARVEL_WINE_BASE/${file##*/}" "$file" || return 1
  done
  export WINEPREFIX="$work/prefix"
}
wine_run() { wine "$@" 2>/dev/null; }

# own_display: an Xvfb of this check's own, 1280 x 1024 unless told. It keeps
# the root's properties when its last client leaves (-noreset): a property a
# check sets with xprop must still stand when Wine starts.
own_display() {
  local size="${1:-1280x1024}" fd="$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fd" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$fd" ] && break; sleep 0.1; done
  [ -s "$fd" ] || return 1
  export DISPLAY=":$(cat "$fd")"
}

# --- The game's window ------------------------------------------------------
game="$work/game"
game_folder() {  # the game and its help in a folder of their own
  mkdir -p "$game" && cp "$win/tarvel.exe" "$win/help.chm" "$game/"
}
grab() { xwd -root -silent | xwdtopnm 2>/dev/null | pamdepth 255 >"$1"; }
deal_cells() { "$host/programs/deal/tarvel-deal" "$1" "$2" | tr '\n' ' ' | sed 's/—/-/g'; }
# render OUT CELLS [SELECTED] [FRAMED]: the board as Linux draws it, a row
# of cells at a time, with the keyboard's focus frame round FRAMED
render() {
  local out="$1" selected="${3:-}" framed="${4:-}" lines=() cells r
  read -r -a cells <<<"$2"
  [ -n "$selected" ] && cells[$selected]="${cells[$selected]}*"
  [ -n "$framed" ] && cells[$framed]="${cells[$framed]}!"
  for ((r = 0; r < rows; r++)); do lines+=("${cells[*]:$((r * columns)):$columns}"); done
  QT_QPA_PLATFORM=offscreen "$host/generators/helpart/tarvel-help-picture" "$work/render.png" "${lines[@]}" &&
    pngtopnm "$work/render.png" >"$out"
}
# shows CELLS [SELECTED] [FRAMED]: the window shows that board within a few seconds
shows() {
  render "$work/expected.ppm" "$1" "${2:-}" "${3:-}" || return 1
  for _ in $(seq 40); do
    grab "$work/screen.ppm"
    "${screen_py[@]}" same "$work/screen.ppm" "$work/expected.ppm" "$origin_x" "$origin_y" 2>/dev/null && return 0
    sleep 0.25
  done
  "${screen_py[@]}" same "$work/screen.ppm" "$work/expected.ppm" "$origin_x" "$origin_y"
  return 1
}
click_cell() {  # click_cell CELL BUTTON [SCALE]: inside the cell's picture
  local cell="$1" scale="${3:-1}"
  xdotool mousemove $((origin_x + cell_x[cell] * scale)) $((origin_y + cell_y[cell] * scale)) click "$2"
}
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -1; }
wait_window() {  # wait_window NAME: its X window id, within 20 s
  local id
  for _ in $(seq 80); do
    id="$(window_named "$1")"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}
gone() { for _ in $(seq 40); do [ -z "$(window_named "$1")" ] && return 0; sleep 0.25; done; return 1; }
probe() { wine_run "$cross/out/tarvel-probe.exe"; }
gone_box() { for _ in $(seq 40); do probe | grep -q '^window #32770|' || return 0; sleep 0.25; done; return 1; }

start_time=1900000000
start_game() {  # start_game EXE [FOLDER]: started with the clock at $start_time
  # Wine's clock is its server's: a fresh one, started with the game, runs
  # faked. NO_FAKE_STAT: file times stay true, else Wine finds its prefix
  # older than itself and updates it again at each start.
  stop_game
  (cd "${2:-$game}" && NO_FAKE_STAT=1 faketime "@$start_time" wine "$1" >/dev/null 2>&1 &)
  main_window="$(wait_window "$title")" || return 1
  sleep 1
}
stop_game() { wineserver -k 2>/dev/null; sleep 0.5; }
# older_copy FILE: FILE, a program, made as an older build's: one byte of its
# DOS stub's message changed, so that it still runs but no longer matches.
older_copy() {
  local at
  at="$(grep -abo 'DOS mode' "$1" | head -1 | cut -d: -f1)" && [ -n "$at" ] &&
    printf 'd' | dd of="$1" bs=1 seek="$at" conv=notrunc status=none
}

# find_board: the first deal is seeded with the clock: faked, it lies a few
# seconds after the start time. Found from the picture, so that it is the
# board painted; sets seed, origin_x and origin_y (the client area's corner).
# The candidates are drawn once for all the checks of a run (prefix.sh
# empties the store) and looked for eight at a time.
find_board() {
  local first s at candidates store="$TARVEL_CROSS/wine/boards"
  seed=""
  mkdir -p "$store" || return 1
  grab "$work/screen.ppm"
  for first in $(seq $start_time 8 $((start_time + 31))); do
    candidates=()
    for s in $(seq "$first" $((first + 7))); do
      if [ ! -s "$store/$s.ppm" ]; then
        render "$work/candidate.ppm" "$(deal_cells "$s" 1)" "" || return 1
        mv "$work/candidate.ppm" "$store/$s.ppm.$$" && mv "$store/$s.ppm.$$" "$store/$s.ppm" || return 1
      fi
      candidates+=("$store/$s.ppm")
    done
    if at="$("${screen_py[@]}" locate "$work/screen.ppm" "${candidates[@]}")"; then
      read -r origin_x origin_y s <<<"$at"
      seed=$((first + s - 1))
      return 0
    fi
  done
  cp "$work/screen.ppm" "${TMPDIR:-/tmp}/tarvel-windows-first-deal.ppm"
  return 1
}
focus_board() { xdotool mousemove $((origin_x + 3)) $((origin_y + 3)) click 1; sleep 0.5; }

# --- The About box ------------------------------------------------------------
# Each step waits for what the next click needs to be on screen, as the game
# itself reports it (the probe lists shown windows only): a click sent before
# the menu is open or before the box is shown lands on the window beneath.
menu_open() { probe | grep -q '^window #32768|'; }
about_box_shown() {  # the box is shown with its OK button
  probe | awk '/^window / {box = /^window #32770\|/} box && /^  Button\|&OK$/ {found = 1} END {exit !found}'
}
until_true() {  # until_true COMMAND...: true once COMMAND is, within about 20 s
  for _ in $(seq 40); do "$@" && return 0; sleep 0.25; done
  return 1
}
open_about() {  # the About command: the Help menu, then its last item
  focus_board
  xdotool mousemove $((origin_x + 115)) $((origin_y - 9)) click 1
  until_true menu_open || return 1
  xdotool mousemove $((origin_x + 125)) $((origin_y + 36)) click 1
}
about_box_at() {  # prints the shown About box's top-left: the game's one window of its size
  until_true about_box_shown || return 1
  xwininfo -root -children |
    sed -n "s/.*\"tarvel[^\"]*\\.exe\").* ${about_width}x${about_height}+\\([0-9-]*\\)+\\([0-9-]*\\) .*/\\1 \\2/p" |
    head -1 | grep .
}
