#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# play.sh: the real tarvel.exe, driven with xdotool, paints its first deal
# pixel for pixel as the Linux build draws it, selects and moves by clicks,
# deals with F2, takes back with Ctrl+Z, and plays a solver's line to the
# congratulation and a new deal.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }

check "tarvel.exe opens its window captioned $title" start_game "$game/tarvel.exe"
sleep 1
if find_board; then
  pass "the first deal (seed $seed) is painted pixel for pixel as Linux paints it, at ($origin_x, $origin_y)"
else
  fail "the first deal is painted pixel for pixel as Linux paints it"
  finish
fi
read -r _ _ win_w win_h < <(xdotool getwindowgeometry --shell "$main_window" |
  sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')
echo "  window $win_w x $win_h, client at ($origin_x, $origin_y)"

xdotool mousemove $((origin_x + 3)) $((origin_y + 3)) click 1  # the table: focus, nothing selected
read -r -a board <<<"$(deal_cells "$seed" 1)"
check "a click on the table selects nothing" shows "${board[*]}"

xdotool key F2
read -r -a board <<<"$(deal_cells "$seed" 2)"
check "F2 deals the run's second deal" shows "${board[*]}"

# The menu bar as painted, a strip of it above the client area: Undo stands
# on it, greyed or not. A greyed item is what stops its shortcut in Windows'
# TranslateAccelerator, before the form's own guard.
bar() { grab "$work/bar-screen.ppm" && pnmcut -left "$origin_x" -top $((origin_y - 14)) -width "$client_width" \
  -height 12 "$work/bar-screen.ppm" >"$work/bar.ppm" 2>/dev/null && cat "$work/bar.ppm"; }
bar >"$work/bar-greyed.ppm"
bar_differs() { ! bar | cmp -s - "$work/bar-greyed.ppm"; }
bar_greyed() { bar | cmp -s - "$work/bar-greyed.ppm"; }

# The second deal's winning line, found by the Windows solver (its lines are
# those of the Linux solver, which replays each on the Linux engine).
mapfile -t line < <(wine_run "$win/tarvel-solve.exe" "$seed" 2 | grep -E '^[0-9]+ [0-9]+$')
if [ ${#line[@]} -eq 0 ]; then
  fail "the Windows solver wins deal 2 of seed $seed"
  finish
fi
read -r from to <<<"${line[0]}"
click_cell "$from" 1
check "a left click selects the card, tinted aqua as on Linux" shows "${board[*]}" "$from"
click_cell "$from" 3
check "a right click drops the selection" shows "${board[*]}"
xdotool key ctrl+z
check "Ctrl+Z does nothing before the first move" shows "${board[*]}"
before=("${board[@]}")
moved=("${board[@]}")
tmp="${moved[$from]}"; moved[$from]="${moved[$to]}"; moved[$to]="$tmp"
click_cell "$from" 1
click_cell "$to" 1
check "a click on the gap moves the selected card there" shows "${moved[*]}"
check "… and the menu bar shows Undo no longer greyed" until_true bar_differs
undone=no
xdotool key ctrl+z
shows "${before[*]}" && undone=yes
check "Ctrl+Z takes the move back" [ "$undone" = yes ]
check "… and the menu bar shows Undo greyed again" until_true bar_greyed
# Undo is greyed again, and the same key has just acted: now it must not even
# drop a selection, which the window need not repaint at once; the move that
# follows shows it kept. Without the key's proof above this tells nothing.
click_cell "$from" 1
xdotool key ctrl+z
click_cell "$to" 1
check "the Ctrl+Z that took the move back, typed with Undo greyed, changes nothing: the selected card still moves" \
  eval '[ "$undone" = yes ] && shows "${moved[*]}"'
xdotool key ctrl+z
check "Ctrl+Z takes that move back too" shows "${before[*]}"
board=("${before[@]}")

# The whole line, by clicks, then the congratulation.
for i in "${!line[@]}"; do
  read -r from to <<<"${line[$i]}"
  click_cell "$from" 1
  click_cell "$to" 1
  tmp="${board[$from]}"; board[$from]="${board[$to]}"; board[$to]="$tmp"
  if [ $((i % 25)) -eq 24 ] && [ $((i + 1)) -lt ${#line[@]} ]; then
    shows "${board[*]}" || { fail "move $((i + 1)) of the solver's line is painted as on Linux"; break; }
  fi
done
if box="$(wait_window 'Поздравление!')"; then
  pass "the solver's line of ${#line[@]} moves, clicked, ends in the congratulation"
  won=("${board[@]}")
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
  check "the congratulation box closes with Enter" gone 'Поздравление!'
  render "$work/won.ppm" "${won[*]}" ""
  sleep 1
  grab "$work/screen.ppm"
  if "${screen_py[@]}" same "$work/screen.ppm" "$work/won.ppm" "$origin_x" "$origin_y" 2>/dev/null; then
    fail "a new deal follows the win"
  else
    pass "a new deal follows the win"
  fi
else
  fail "the solver's line, clicked, ends in the congratulation"
fi
finish
