#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# about-dpi.sh: the About box laid out anew when its monitor's density
#   changes (WM_DPICHANGED, as Windows sends it). Told 192 pixels per inch, it
#   is twice its size where Windows suggests, and shows, pixel for pixel, the
#   box a game started at 192 pixels per inch shows; told 96 again, it is the
#   box it was.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }
# The box's size at 96 and at 192 pixels per inch.
one="${about_width}x${about_height}"
two="$((2 * about_width))x$((2 * about_height))"

open_about_by_keys() {  # F10, to the Help menu, its last item: the same at every density
  xdotool key F10 sleep 0.5 key Right sleep 0.3 key Right sleep 0.3 key Down
  until_true menu_open || return 1
  xdotool sleep 0.3 key Down sleep 0.3 key Return
}
box_window() {  # box_window WxH: "ID X Y" of the game's one window of that size, once the box is shown
  local found
  until_true about_box_shown || return 1
  for _ in $(seq 40); do
    found="$(xwininfo -root -children |
      sed -n "s/^ *\(0x[0-9a-f]*\) .*\"tarvel[^\"]*\\.exe\").* $1+\([0-9-]*\)+\([0-9-]*\) .*/\1 \2 \3/p")"
    [ -n "$found" ] && { echo "${found%%$'\n'*}"; return 0; }
    sleep 0.25
  done
  return 1
}
box_at() { box_window "$1" | cut -d' ' -f2-; }
orange_at() { [ "$("${screen_py[@]}" count "$1" ffb900 "$2" "$3" 1 1 2>/dev/null)" = 1 ]; }
box_picture() {  # box_picture OUT WxH: the box as it paints itself (a grab of the root shows
  # Wine's popup black here), once painted: its frame's corners orange, two grabs in a row the same
  local id width="${2%x*}" height="${2#*x}"
  id="$(box_window "$2" | cut -d' ' -f1)" && [ -n "$id" ] || return 1
  rm -f "$1"
  for _ in $(seq 40); do
    xwd -id "$id" -silent | xwdtopnm 2>/dev/null | pamdepth 255 >"$work/cut.ppm" 2>/dev/null || return 1
    if orange_at "$work/cut.ppm" 0 0 && orange_at "$work/cut.ppm" $((width - 1)) $((height - 1)) &&
      [ -s "$1" ] && cmp -s "$1" "$work/cut.ppm"; then
      return 0
    fi
    mv "$work/cut.ppm" "$1"
    sleep 0.25
  done
  return 1
}
dpi_changed() { wine_run "$cross/out/tarvel-probe.exe" --dpi-changed "$@"; }
same_picture() { cmp -s "$1" "$2"; }

# As the prefix is: 96 pixels per inch.
start_game "$game/tarvel.exe" && find_board || { fail "tarvel.exe starts and paints its deal"; finish; }
focus_board
open_about_by_keys
if ! at="$(box_at "$one")"; then
  fail "the About box opens at $one"
  finish
fi
read -r x y <<<"$at"
check "the box is painted, its orange frame at its corners" box_picture "$work/at96.ppm" "$one"
# Twice the density: Windows suggests twice the size from the same top left.
check "WM_DPICHANGED reaches the box" dpi_changed 192 "$x" "$y" $((x + 2 * about_width)) $((y + 2 * about_height))
check "told 192 pixels per inch, the box is $two where Windows suggested" \
  test "$(box_at "$two")" = "$x $y"
box_picture "$work/told192.ppm" "$two"
dpi_changed 96 "$x" "$y" $((x + about_width)) $((y + about_height))
check "told 96 again, the box is $one where Windows suggested" test "$(box_at "$one")" = "$x $y"
box_picture "$work/back96.ppm" "$one"
check "told 96 again, the box shows what it showed, pixel for pixel" same_picture "$work/at96.ppm" \
  "$work/back96.ppm"
stop_game

# A game started at 192 pixels per inch opens the box at twice the size.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
wineserver -w
if start_game "$game/tarvel.exe"; then
  sleep 1
  xdotool mousemove --window "$main_window" 40 200 click 1
  open_about_by_keys
  if at="$(box_at "$two")"; then
    read -r x y <<<"$at"
    box_picture "$work/at192.ppm" "$two"
    check "the box told 192 pixels per inch is, pixel for pixel, the box opened at 192" same_picture \
      "$work/at192.ppm" "$work/told192.ppm"
  else
    fail "a game started at 192 pixels per inch opens the About box at $two"
  fi
else
  fail "tarvel.exe starts at 192 pixels per inch"
fi
# Kept to be looked at when something failed, or when asked.
if [ "$failures" -gt 0 ] || [ -n "${TARVEL_KEEP_PICTURES:-}" ]; then
  for picture in at96 told192 back96 at192; do
    [ -s "$work/$picture.ppm" ] && cp "$work/$picture.ppm" "${TMPDIR:-/tmp}/tarvel-windows-about-$picture.ppm"
  done
fi
stop_game
finish
