#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run.sh PROGRAM ARGS...: a Windows program under Wine in the shared prefix,
# its output and exit code its own (the emulator of the toolkit-free tests).
export WINEPREFIX="$TARVEL_WINE_SHARED" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
