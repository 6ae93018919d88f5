#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# small-screen.sh: on a 1024 x 600 screen at 96 pixels per inch whose work
# area is 40 pixels shorter (a taskbar along the bottom, given to Wine as the
# desktop's _NET_WORKAREA), the board is shrunk to fit: the whole window lies
# in the work area, the cells a screen reader is told of lie in the window,
# and a click on each card of the last row, at the centre of the place the
# reader is told, selects that card.
source "$(dirname "$0")/lib.sh"
width=1024 height=600 work_height=560
own_prefix && own_display "${width}x${height}" && game_folder || { fail "the prefix, the display and the game's folder"; finish; }
xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA "0,0,$width,$work_height"
xprop -root _NET_WORKAREA | grep -q "= 0, 0, $width, $work_height\$" ||
  { fail "the desktop's work area is set to ${width} x ${work_height}"; finish; }
client() { wine_run "$cross/out/tarvel-a11y-client.exe" "$@" | tr -d '\r'; }

window_place() {  # the main window's left, top, width, height, as Windows sees it
  wine_run "$cross/out/tarvel-probe.exe" --places | tr -d '\r' | awk -F'|' '/^window\|/ {print $2, $3, $4 - $2, $5 - $3}'
}
in_work_area() {
  local x y w h work
  read -r x y w h < <(window_place)
  work="$(wine_run "$cross/out/tarvel-probe.exe" --places | tr -d '\r' | grep '^work|')"
  echo "  window ${w} x ${h} at (${x}, ${y}); ${work} (left, top, right, bottom)"
  [ "$work" = "work|0|0|$width|$work_height" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
    [ $((x + w)) -le "$width" ] && [ $((y + h)) -le "$work_height" ]
}
# The board is shrunk, not cut: its last cell ends inside the window, and the
# cells are smaller than the pictures (71 x 96 at one device pixel each).
cells_in_window() {
  local x y w h last
  read -r x y w h < <(window_place)
  last="$(grep '^rect|54|' "$work/cells.txt")" || return 1
  IFS='|' read -r _ _ left top cw ch <<<"$last"
  echo "  cell 53 at ($left, $top), $cw x $ch"
  [ "$cw" -lt 71 ] && [ "$ch" -lt 96 ] && [ $((left + cw)) -le $((x + w)) ] && [ $((top + ch)) -le $((y + h)) ]
}
selected_state() {  # selected_state CELL: the reader sees CELL selected, and no other
  local state
  client >"$work/after.txt" || return 1
  state="$(grep "^cell|$(($1 + 1))|" "$work/after.txt" | cut -d'|' -f5)"
  [ -n "$state" ] && [ $((0x$state & 0x2)) -eq 2 ] && grep -qx "selection|$(($1 + 1))" "$work/after.txt"
}
click_at_reader_place() {  # click_at_reader_place CELL BUTTON
  local left top cw ch
  IFS='|' read -r _ _ left top cw ch < <(grep "^rect|$(($1 + 1))|" "$work/cells.txt")
  xdotool mousemove $((left + cw / 2)) $((top + ch / 2)) click "$2"
  sleep 0.5
}

if ! start_game "$game/tarvel.exe"; then
  fail "tarvel.exe starts on a ${width} x ${height} screen"
  finish
fi
check "on a ${width} x ${height} screen the whole window lies in the work area" in_work_area
if client >"$work/cells.txt" 2>"$work/client.err" && grep -q '^rect|' "$work/cells.txt"; then
  check "the board is shrunk and its last cell lies in the window" cells_in_window
  check "the hit test finds each cell at the centre of its place" \
    test "$(grep -c '^hit|\([0-9]*\)|\1$' "$work/cells.txt")" = 54
  # The last row's cards: the names say which places hold a card.
  for cell in 45 46 47 48 49 50 51 52 53; do
    grep "^cell|$((cell + 1))|" "$work/cells.txt" | grep -q '|Пустое место' && continue
    click_at_reader_place "$cell" 1
    check "a click on the card in cell $cell selects it" until_true selected_state "$cell"
    click_at_reader_place "$cell" 3
  done
else
  fail "AccessibleObjectFromWindow gives the board's client object ($(head -c 200 "$work/client.err"))"
fi
if [ -n "${TARVEL_KEEP_SCREEN:-}" ]; then
  grab "$work/screen.ppm" && pnmtopng "$work/screen.ppm" >"$TARVEL_KEEP_SCREEN"
fi
stop_game
finish
