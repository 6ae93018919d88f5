#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# help.sh planted: F1 opens the system's help window on help.chm, and a
#   hhctrl.ocx planted in the game's folder or the working directory is never
#   loaded.
# help.sh missing | directory: without help.chm, or with a directory of that
#   name, F1 shows the game's error box.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }

# The contents as the help's one list of pages names them, in order.
expected_contents="$(awk -F'\t' '!/^#/ && NF >= 3 {print "    item " $3}' "$root/resources/help/pages.txt")"
help_window_items() {  # the help window's contents, read back from it within 20 s
  for _ in $(seq 40); do
    probe >"$work/probe.txt"
    if grep -q '^window HH Parent|' "$work/probe.txt"; then
      sleep 1
      probe | grep '^    item ' && return 0
    fi
    sleep 0.5
  done
  return 1
}
error_box() {  # the game's error box for a missing help file is shown
  for _ in $(seq 40); do
    probe >"$work/probe.txt"
    if grep -q '^window #32770|Ошибка$' "$work/probe.txt" &&
      grep -q '^  Static|Не удалось найти файл справки\.$' "$work/probe.txt"; then
      return 0
    fi
    sleep 0.5
  done
  cat "$work/probe.txt" >&2
  return 1
}

case "$1" in
  planted)
    cwd="$work/cwd"
    mkdir -p "$cwd"
    cp "$cross/planted/hhctrl.ocx" "$game/"
    cp "$cross/planted/hhctrl.ocx" "$cwd/"
    # Native first: Wine then searches for hhctrl.ocx as Windows does, so a
    # load by the default search order would find the planted one. (By
    # default Wine takes its builtin wherever the game looks.)
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;hhctrl.ocx=n,b" start_game "$game/tarvel.exe" "$cwd" && find_board || { fail "tarvel.exe starts and paints its deal"; finish; }
    focus_board
    xdotool key F1
    items="$(help_window_items)"
    if [ "$items" = "$expected_contents" ]; then
      pass "F1 opens the system's help window on help.chm, its contents in Russian: $(echo "$items" | sed 's/^    item //' | paste -sd '/')"
    else
      fail "F1 opens the system's help window on help.chm, its contents in Russian"
      diff <(echo "$expected_contents") <(echo "$items") | head -10
    fi
    not_loaded() { [ ! -e "$game/planted-hhctrl-loaded" ] && [ ! -e "$cwd/planted-hhctrl-loaded" ]; }
    check "a hhctrl.ocx in the game's folder or the working directory is never loaded" not_loaded
    ;;
  missing | directory)
    rm -f "$game/help.chm"
    [ "$1" = directory ] && mkdir "$game/help.chm"
    start_game "$game/tarvel.exe" && find_board || { fail "tarvel.exe starts and paints its deal"; finish; }
    focus_board
    xdotool key F1
    what="missing"
    [ "$1" = directory ] && what="a directory"
    check "help.chm $what: F1 shows «Ошибка» / «Не удалось найти файл справки.»" error_box
    ;;
  *) echo "help.sh planted | missing | directory" >&2 ;;
esac
finish
