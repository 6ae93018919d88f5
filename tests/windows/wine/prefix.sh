#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prefix.sh: boots the Wine prefix the checks copy (TARVEL_WINE_BASE), and a
# copy that the checks which change nothing share (TARVEL_WINE_SHARED); and
# empties the store of boards drawn for find_board, which may have changed.
source "$(dirname "$0")/lib.sh"
boot() {
  mkdir -p "$(dirname "$TARVEL_WINE_BASE")" || return 1
  export WINEPREFIX="$TARVEL_WINE_BASE"
  wineboot -i >"$work/wineboot.txt" 2>&1 || { cat "$work/wineboot.txt" >&2; return 1; }
  # Its registry written out before anyone copies it.
  wineserver -w
  unset WINEPREFIX
  test -s "$TARVEL_WINE_BASE/system.reg" || return 1
  rm -rf "$TARVEL_WINE_SHARED" "$TARVEL_CROSS/wine/boards" && cp -a "$TARVEL_WINE_BASE" "$TARVEL_WINE_SHARED"
}
check "Wine boots a prefix for the checks" boot
finish
