#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: no_command_line.sh TARVEL (inside an X display, e.g. under xvfb-run)
# The game started with Qt's own options shows the same window as without
# them: the same caption, size and place, and the same menu bar (not mirrored).
set -eu
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# look NAME ARGS...: starts the game, writes NAME.txt (caption and geometry)
# and NAME.pnm (the top rows of the window: the menu bar), then stops it.
look() {
    name=$1
    shift
    "$game" "$@" &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    sleep 1
    { xdotool getwindowname "$wid"; xdotool getwindowgeometry "$wid" | tail -n +2; } >"$work/$name.txt"
    xwd -id "$wid" -silent | xwdtopnm 2>/dev/null | pamcut -top 0 -height 16 >"$work/$name.pnm"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

look plain
look options -qwindowtitle Hello -reverse -qwindowgeometry 300x200+0+0 -style fusion
cat "$work/plain.txt"
head -n 1 "$work/plain.txt" | grep -qx 'Пасьянс "Тарвель"'
diff "$work/plain.txt" "$work/options.txt"
cmp "$work/plain.pnm" "$work/options.pnm"
echo "the options changed nothing"
