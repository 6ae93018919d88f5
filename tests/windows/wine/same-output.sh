#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# same-output.sh PROGRAM ARGS...: tarvel-deal or tarvel-solve prints under
# Wine, byte for byte, what the Linux program prints, and exits alike.
source "$(dirname "$0")/lib.sh"
export WINEPREFIX="$TARVEL_WINE_SHARED"
program="$1"
shift
same_output() {
  local linux windows
  linux="$("$host/programs/${program#tarvel-}/$program" "$@"; echo "exit $?")"
  windows="$(wine_run "$win/$program.exe" "$@"; echo "exit $?")"
  if [ "$linux" != "$windows" ]; then
    diff <(echo "$linux") <(echo "$windows") | head -5 >&2
    return 1
  fi
}
check "$program $*: Windows prints what Linux prints" same_output "$@"
finish
