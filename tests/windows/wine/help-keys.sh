#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# help-keys.sh: keys typed in the help window stay there. With a move made
# and the help window focused (a click in its contents tree), Ctrl+Z and F2
# change nothing on the board; typed in the main window, they still take
# the move back and deal again.
source "$(dirname "$0")/lib.sh"
# Wide enough for the help window to stand beside the centred game window.
own_prefix && own_display 2400x1024 && game_folder || { fail "the prefix, the display and the game's folder"; finish; }

help_window() {  # the help window's X id: the game's other window with a size, within 20 s
  for _ in $(seq 80); do
    xwininfo -root -children | awk -v main="$(printf '0x%x' "$main_window")" \
      '/"tarvel\.exe"\)/ && $1 != main && $0 !~ / 1x1\+/ {print $1; exit}' | grep . && return 0
    sleep 0.25
  done
  return 1
}

if ! start_game "$game/tarvel.exe" || ! find_board; then
  fail "tarvel.exe starts and paints its first deal"
  finish
fi
read -r -a dealt <<<"$(deal_cells "$seed" 1)"
read -r from to < <("$host/programs/solve/tarvel-solve" "$seed" 1 | grep -m1 -E '^[0-9]+ [0-9]+$')
if [ -z "${to:-}" ]; then
  fail "the solver finds a move on deal 1 of seed $seed"
  finish
fi
moved=("${dealt[@]}")
moved[$from]="${dealt[$to]}"
moved[$to]="${dealt[$from]}"
click_cell "$from" 1
click_cell "$to" 1
check "a move made by clicks" shows "${moved[*]}"

focus_board
xdotool key F1
if help="$(help_window)"; then
  # Beside the game, its contents tree clicked: the help window has the keys.
  xdotool windowmove "$help" 0 0
  sleep 1
  xdotool mousemove 100 400 click 1
  sleep 1
  xdotool key ctrl+z
  sleep 1.5
  check "Ctrl+Z typed in the help window takes nothing back" shows "${moved[*]}"
  xdotool key F2
  sleep 1.5
  check "F2 typed in the help window deals nothing" shows "${moved[*]}"
else
  fail "F1 opens the help window"
fi

focus_board
xdotool key ctrl+z
check "Ctrl+Z typed in the main window takes the move back" shows "${dealt[*]}"
xdotool key F2
read -r -a second <<<"$(deal_cells "$seed" 2)"
check "F2 typed in the main window deals the run's second deal" shows "${second[*]}"
stop_game
finish
