#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# dense-screen.sh SCREEN SCALE: at 192 pixels per inch (the prefix's
# LogPixels) on a screen of SCREEN pixels, the board is drawn at SCALE, each
# of its pixels a SCALE x SCALE block, the whole window lies on the screen,
# and a click lands on the cell it is on: a card clicked is drawn selected.
# 1920x1080 gives 1 (twice the board does not fit), 2560x1440 gives 2.
source "$(dirname "$0")/lib.sh"
screen="$1"
scale="$2"
own_prefix && own_display "$screen" && game_folder || { fail "the prefix, the display and the game's folder"; finish; }
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
wineserver -w

# The board as Linux draws it, each pixel a block of the scale.
render_scaled() {  # render_scaled OUT CELLS [SELECTED]
  render "$work/one.ppm" "$2" "${3:-}" && pnmenlarge "$scale" "$work/one.ppm" >"$1" 2>/dev/null ||
    { [ "$scale" = 1 ] && cp "$work/one.ppm" "$1"; }
}
find_scaled_board() {  # sets seed, origin_x, origin_y
  local s at
  grab "$work/screen.ppm"
  for s in $(seq $start_time $((start_time + 30))); do
    render_scaled "$work/candidate.ppm" "$(deal_cells "$s" 1)" || return 1
    if at="$("${screen_py[@]}" locate "$work/screen.ppm" "$work/candidate.ppm")"; then
      seed=$s
      read -r origin_x origin_y <<<"$at"
      return 0
    fi
  done
  return 1
}
on_screen() {
  local x y w h sw sh
  read -r x y w h < <(xwininfo -id "$main_window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  sw="${screen%x*}"
  sh="${screen#*x}"
  echo "  window ${w} x ${h} at (${x}, ${y}) on ${screen}"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]
}

if ! start_game "$game/tarvel.exe"; then
  fail "tarvel.exe starts at 192 pixels per inch on $screen"
  finish
fi
sleep 1
check "at 192 pixels per inch on $screen the whole window lies on the screen" on_screen
if find_scaled_board; then
  pass "the first deal is drawn at $scale x, pixel for pixel, at ($origin_x, $origin_y)"
  read -r -a board <<<"$(deal_cells "$seed" 1)"
  # A card of the last row, the one off the screen when the board was too large.
  cell=$(((rows - 1) * columns + 4))
  [[ "${board[$cell]}" == *-* ]] && cell=$((cell + 1))
  click_cell "$cell" 1 "$scale"
  selected_shown() {
    render_scaled "$work/expected.ppm" "${board[*]}" "$cell" || return 1
    for _ in $(seq 40); do
      grab "$work/screen.ppm"
      "${screen_py[@]}" same "$work/screen.ppm" "$work/expected.ppm" "$origin_x" "$origin_y" 2>/dev/null && return 0
      sleep 0.25
    done
    return 1
  }
  check "a click on the card in cell $cell selects that card" selected_shown
else
  fail "the first deal is drawn at $scale x, pixel for pixel"
  grab "$work/screen.ppm" && cp "$work/screen.ppm" "${TMPDIR:-/tmp}/tarvel-windows-dense-screen.ppm"
fi
stop_game
finish
