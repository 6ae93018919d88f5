#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# reader.sh: what a screen reader on Windows hears of the real tarvel.exe,
# heard by tarvel-a11y-client.exe through MSAA as NVDA hears it: the words of
# each change as the name of the game's live region (a card taken up and put
# back, a move and where the card went, its undo, a new deal with the framed
# cell), a cell's default action clicking it, and the framed cell's focus
# told after the window's own when the window gets the keyboard back.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }

check "tarvel.exe opens its window captioned $title" start_game "$game/tarvel.exe"
sleep 1
find_board || { fail "the first deal is found on the screen"; finish; }
focus_board
read -r -a board <<<"$(deal_cells "$seed" 1)"
mapfile -t names < <(python3 "$root/tests/windows/cell_names.py" "${board[@]}")
card_of() { sed 's/, ряд.*//' <<<"${names[$1]}"; }
place_of() { echo "ряд $(($1 / 9 + 1)), место $(($1 % 9 + 1))"; }
keys_to() {  # keys_to CELL: the keys that bring the focus to CELL from anywhere
  local cell="$1" keys=(Home) i
  for ((i = 0; i < cell / 9; i++)); do keys+=(Down); done
  for ((i = 0; i < cell % 9; i++)); do keys+=(Right); done
  echo "${keys[*]}"
}
client() { wine_run "$cross/out/tarvel-a11y-client.exe" "$@" | tr -d '\r'; }
heard() { grep -c "^$1" "$work/events.txt" 2>/dev/null; }
wait_heard() {  # wait_heard PREFIX COUNT: until COUNT lines start with PREFIX, within about 30 s
  for _ in $(seq 120); do [ "$(heard "$1")" -ge "$2" ] && return 0; sleep 0.25; done
  return 1
}

mapfile -t line < <(wine_run "$win/tarvel-solve.exe" "$seed" 1 | grep -E '^[0-9]+ [0-9]+$')
[ ${#line[@]} -gt 0 ] || { fail "the Windows solver wins deal 1 of seed $seed"; finish; }
read -r from to <<<"${line[0]}"
card="$(card_of "$from")"

client >"$work/board.txt"
check "each cell's default action is «Нажать»" grep -qx 'action|1|Нажать' "$work/board.txt"
check "the last cell's default action too" grep -qx 'action|54|Нажать' "$work/board.txt"

# Straight to the file (a pipe would hold the lines back until the end).
wine_run "$cross/out/tarvel-a11y-client.exe" --events 150 >"$work/events.txt" &
for _ in $(seq 40); do grep -q listening "$work/events.txt" 2>/dev/null && break; sleep 0.25; done

check "a reader's default action on a cell takes its card up" client --click $((from + 1))
check "… and the reader hears «Выбрана карта: $card»" wait_heard "said|Выбрана карта: $card" 1
xdotool key --delay 30 Escape
check "Esc: the reader hears «Выбор снят»" wait_heard "said|Выбор снят" 1
xdotool key --delay 30 $(keys_to "$from") space $(keys_to "$to") Return
check "a move: the reader hears «$card — $(place_of "$to")»" wait_heard "said|$card — $(place_of "$to")" 1
xdotool key --delay 30 ctrl+z
check "Undo: the reader hears «Ход отменён: $card — $(place_of "$from")»" \
  wait_heard "said|Ход отменён: $card — $(place_of "$from")" 1
xdotool key --delay 30 F2
check "F2: the reader hears «Новый расклад.» and the framed cell, $(place_of "$to")" \
  wait_heard "said|Новый расклад\. .*, $(place_of "$to")" 1

# The About box taken and closed: the board's focus comes back, the cell's last.
if open_about && until_true about_box_shown; then
  xdotool key Return
  until_true gone_box
  # Wine's console ends each line the client prints with a carriage return.
  focus_heard() { tr -d '\r' <"$work/events.txt" | grep '^event|focus|'; }
  last_focus_is() { test "$(focus_heard | tail -1)" = "event|focus|$1"; }
  check "the window's focus back: the last focus a reader hears is the framed cell's, $((to + 1))" \
    until_true last_focus_is $((to + 1))
  check "… told after the window's own focus" \
    grep -q "event|focus|0 event|focus|$((to + 1)) \$" <<<"$(focus_heard | tr '\n' ' ')"
else
  fail "the About box opens"
fi
echo "  heard: $(grep -v '^event|state' "$work/events.txt" | tr '\n' ' ')"
check "each change is said once: six changes, six phrases" test "$(grep -c '^said|' "$work/events.txt")" = 6
finish
