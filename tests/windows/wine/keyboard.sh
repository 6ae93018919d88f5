#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# keyboard.sh: the real tarvel.exe played from the keyboard and read by a
# screen reader's client under Wine. The first deal shows no frame; the
# arrow keys show the yellow focus frame, pixel for pixel as Linux draws it;
# Space and Enter select and move, Esc drops the selection, a click hides the
# frame; tarvel-a11y-client.exe reads the board through oleacc (names, roles,
# states, hit test, navigation) before and after a move made by keys, and
# hears the WinEvents; the solver's line by keys alone ends in the
# congratulation and a new deal.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }

check "tarvel.exe opens its window captioned $title" start_game "$game/tarvel.exe"
sleep 1
if find_board; then
  pass "the first deal (seed $seed) is painted without a frame, as Linux paints it"
else
  fail "the first deal is painted without a frame, as Linux paints it"
  finish
fi
focus_board
read -r -a board <<<"$(deal_cells "$seed" 1)"

client() { wine_run "$cross/out/tarvel-a11y-client.exe" "$@" | tr -d '\r'; }
# keys_to CELL: the keys that bring the focus to CELL from anywhere
keys_to() {
  local cell="$1" keys=(Home) i
  for ((i = 0; i < cell / 9; i++)); do keys+=(Down); done
  for ((i = 0; i < cell % 9; i++)); do keys+=(Right); done
  echo "${keys[*]}"
}
press() { xdotool key --delay 30 "$@"; sleep 0.3; }
names_are() {  # names_are FILE CELLS...: the cells' names in FILE are those of the board
  local file="$1"
  shift
  diff <(grep '^cell|' "$file" | cut -d'|' -f3) <(python3 "$root/tests/windows/cell_names.py" "$@") >&2
}
states_hold() {  # states_hold FILE FOCUSED SELECTED: focus, selection and the unavailable gaps
  local file="$1" focused="$2" selected="$3" line id state cell left right want
  while IFS='|' read -r _ id _ _ state; do
    cell=$((id - 1))
    left=$(((cell + 53) % 54)) right=$(((cell + 1) % 54))
    want=0
    [ "${board[$cell]}" = - ] && [ "${board[$left]}" = - ] && [ "${board[$right]}" = - ] && want=1
    [ $((0x$state & 0x1)) -eq "$want" ] || { echo "cell $cell: unavailable should be $want ($state)" >&2; return 1; }
    want=0; [ "$cell" = "$focused" ] && want=4
    [ $((0x$state & 0x4)) -eq "$want" ] || { echo "cell $cell: focused should be $want ($state)" >&2; return 1; }
    want=0; [ "$cell" = "$selected" ] && want=2
    [ $((0x$state & 0x2)) -eq "$want" ] || { echo "cell $cell: selected should be $want ($state)" >&2; return 1; }
  done < <(grep '^cell|' "$file")
  grep -qx "focus|$((focused + 1))" "$file" || { grep '^focus' "$file" >&2; return 1; }
}

deal_is_fresh() {  # deal_is_fresh FILE WON_CELLS...: FILE reads a whole deal, not the won board
  local file="$1" names
  shift
  names="$(grep '^cell|' "$file" | cut -d'|' -f3)"
  [ "$(grep -c '^Пустое место' <<<"$names")" = 6 ] || return 1
  [ "$(grep -v '^Пустое место' <<<"$names" | sed 's/, ряд.*//' | sort -u | wc -l)" = 48 ] || return 1
  grep -qx 'Пустое место, ряд 1, место 9' <<<"$names" && grep -qx 'Пустое место, ряд 2, место 9' <<<"$names" ||
    return 1
  [ "$names" != "$(python3 "$root/tests/windows/cell_names.py" "$@")" ]
}

# --- What a screen reader reads before any key ---------------------------------
if client >"$work/before.txt" 2>"$work/client.err" && grep -q '^board|' "$work/before.txt"; then
  pass "AccessibleObjectFromWindow gives the board's client object"
  check "the board is a table named «Расклад» with 54 children" grep -qx 'board|Расклад|24|[0-9a-f]*|54' "$work/before.txt"
  check "each child's name is its card or gap and place, as on Linux" names_are "$work/before.txt" "${board[@]}"
  check "each child is a cell" test "$(grep '^cell|' "$work/before.txt" | cut -d'|' -f4 | sort -u)" = 29
  check "the focus is on cell 0; a gap between two gaps is unavailable" states_hold "$work/before.txt" 0 ""
  check "the hit test finds each cell at its centre" \
    test "$(grep -c '^hit|\([0-9]*\)|\1$' "$work/before.txt")" = 54
  check "navigation: first, last, next, previous, down, and nothing past the edges" diff \
    <(grep '^nav|' "$work/before.txt") \
    <(printf 'nav|0|first|1\nnav|0|last|54\nnav|9|next|10\nnav|10|previous|9\nnav|5|down|14\nnav|5|up|0\nnav|9|right|0\nnav|10|left|0\nnav|54|next|0\n'
      printf 'nav|1|up|0\nnav|1|left|0\nnav|1|previous|0\nnav|9|up|0\nnav|46|down|0\nnav|46|up|37\nnav|54|down|0\nnav|54|right|0\nnav|54|left|53\n')
else
  fail "AccessibleObjectFromWindow gives the board's client object ($(head -c 200 "$work/client.err"))"
fi

# --- The frame and a move by keys -----------------------------------------------
mapfile -t line < <(wine_run "$win/tarvel-solve.exe" "$seed" 1 | grep -E '^[0-9]+ [0-9]+$')
[ ${#line[@]} -gt 0 ] || { fail "the Windows solver wins deal 1 of seed $seed"; finish; }
read -r from to <<<"${line[0]}"

# Straight to the file (a pipe would hold the lines back until the end).
wine_run "$cross/out/tarvel-a11y-client.exe" --events 120 >"$work/events.txt" &
for _ in $(seq 40); do grep -q listening "$work/events.txt" 2>/dev/null && break; sleep 0.25; done
press Right Down
check "Right, Down: the yellow frame round cell 10, pixel for pixel as Linux draws it" shows "${board[*]}" "" 10
grab "$work/frame.ppm"
press $(keys_to "$from") space
check "Space selects the framed card (aqua inside the frame)" shows "${board[*]}" "$from" "$from"
press Escape
check "Esc drops the selection; the frame stays" shows "${board[*]}" "" "$from"
press space $(keys_to "$to") Return
tmp="${board[$from]}"; board[$from]="${board[$to]}"; board[$to]="$tmp"
check "Enter on the gap moves the card there" shows "${board[*]}" "" "$to"
sleep 1
if client >"$work/after.txt" 2>/dev/null; then
  check "after the move a reader reads both cells' new names" names_are "$work/after.txt" "${board[@]}"
  check "after the move the focus is on the gap's cell, nothing selected" states_hold "$work/after.txt" "$to" ""
  check "after the move nothing is selected" grep -qx 'selection|0' "$work/after.txt"
fi
# Wine delivers the events a little later than the keys' effect.
for _ in $(seq 60); do grep -q '^event|name|' "$work/events.txt" && break; sleep 0.5; done
sleep 1
events="$(tr -d '\r' <"$work/events.txt" | tr '\n' ' ')"
echo "  heard: $events"
check "a reader hears the focus move (cells 1, 10)" grep -q "event|focus|2 .*event|focus|11 " <<<"$events"
check "a reader hears the selection" grep -q "event|selection|$((from + 1)) " <<<"$events"
check "a reader hears both cells renamed by the move" \
  grep -q "event|name|$((from < to ? from + 1 : to + 1)) event|name|$((from < to ? to + 1 : from + 1)) " <<<"$events"

click_cell "$to" 1
click_cell "$to" 1
check "a mouse click hides the frame again" shows "${board[*]}"

# --- The rest of the solver's line by keys alone ---------------------------------------
for i in "${!line[@]}"; do
  [ "$i" -eq 0 ] && continue
  read -r from to <<<"${line[$i]}"
  xdotool key --delay 20 $(keys_to "$from") space $(keys_to "$to") space
done
if box="$(wait_window 'Поздравление!')"; then
  pass "the solver's line of ${#line[@]} moves, by keys alone, ends in the congratulation"
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
  check "the congratulation box closes with Enter" gone 'Поздравление!'
  # The new deal shuffles the won board: what it holds is read back as a
  # reader reads it, and it must be no longer the won one.
  won=("${board[@]}")
  for i in "${!line[@]}"; do
    [ "$i" -eq 0 ] && continue
    read -r from to <<<"${line[$i]}"
    tmp="${won[$from]}"; won[$from]="${won[$to]}"; won[$to]="$tmp"
  done
  sleep 1
  client >"$work/dealt.txt" 2>/dev/null
  check "a new deal follows: 48 cards and 6 gaps, the first two rows ending in gaps, not the won board" \
    deal_is_fresh "$work/dealt.txt" "${won[@]}"
else
  fail "the solver's line, by keys alone, ends in the congratulation"
fi
[ -n "${TARVEL_KEEP_SHOTS:-}" ] && cp "$work/frame.ppm" "$TARVEL_KEEP_SHOTS/windows-keyboard.ppm"
finish
