#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: startup_loads.sh GAME
# What the game has loaded once its window is up: its help engine (set up at
# start-up, so that F1 finds it ready) and none of Qt's image format plugins,
# which nothing before a help page needs: the pictures the window shows are
# built in, in formats the game names.
set -eu
game=$1
out=$(mktemp)
trap 'kill "$pid" 2>/dev/null; rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$game" >"$out" 2>&1 &
pid=$!
# Up when the engine is in: the window is built after it, then painted.
tries=0
until grep -q 'libtarvel-help\.so' "/proc/$pid/maps" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || { cat "$out"; echo "FAIL: the help engine was not loaded"; exit 1; }
    kill -0 "$pid" 2>/dev/null || { cat "$out"; echo "FAIL: the game ended"; exit 1; }
    sleep 0.1
done
sleep 1
loaded=$(awk '$6 != "" { print $6 }' "/proc/$pid/maps" | sort -u)
if echo "$loaded" | grep '/imageformats/'; then
    echo "FAIL: image format plugins loaded at start-up"
    exit 1
fi
echo "loaded at start-up: $(echo "$loaded" | grep -c '\.so') libraries, the help engine among them, no image plugin"
