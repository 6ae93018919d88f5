#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# upgrade.sh: a silent upgrade or removal while the installed game runs
# changes nothing and exits with 2, the uninstaller as its caller starts it
# (no _?=) too; with the game closed the upgrade replaces every file.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display || { fail "the prefix and the display"; finish; }
version="$(sed -n 's/^project(Tarvel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
setup="$win/tarvel-$version-setup.exe"
installed="$WINEPREFIX/drive_c/Program Files/Tarvel"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Пасьянс «Тарвель».lnk"

wine_run "$setup" /S
for _ in $(seq 60); do [ -e "$installed/uninstall.exe" ] && break; sleep 0.5; done
# What an older build left: one byte changed in the game (in its DOS stub's
# message, so that it still runs), in the help and in uninstall.exe; NSIS's
# own uninstaller checks itself, so it is only given an older time. Every
# file is dated 2001.
older() {
  older_copy "$installed/tarvel.exe" && older_copy "$installed/uninstall.exe" &&
    printf '\377' | dd of="$installed/help.chm" bs=1 seek=100 conv=notrunc status=none &&
    touch -d '2001-01-01 00:00 UTC' "$installed"/* && ! same_as_built >/dev/null
}
# The installer gives each file the build's time (a reproducible build's
# fixed epoch, which may be any age, kept to two seconds), so a replaced file
# is told by its bytes and by that time.
same_as_built() {
  local stage="$cross/uninstaller"
  cmp "$installed/tarvel.exe" "$win/tarvel.exe" && cmp "$installed/help.chm" "$win/help.chm" &&
    cmp "$installed/uninstall.exe" "$stage/uninstall.exe" &&
    cmp "$installed/uninstall-core.exe" "$stage/uninstall-core.exe" &&
    { local gap=$(($(stat -c %Y "$installed/uninstall-core.exe") - $(stat -c %Y "$stage/uninstall-core.exe")));
      [ "${gap#-}" -le 2 ]; }
}
older || { fail "an older installation staged"; finish; }
snapshot() {  # every installed file's bytes and time, and the shortcut's
  (cd "$installed" && find . -type f -print0 | sort -z | xargs -0 md5sum &&
    find . -type f -printf '%p %T@\n' | sort) && md5sum <"$shortcut"
}
snapshot >"$work/before.txt"
unchanged() { snapshot | cmp -s - "$work/before.txt"; }

start_game "$installed/tarvel.exe" "$installed" || { fail "the installed game starts"; finish; }
wine_run "$setup" /S
code=$?
check "the game running, the silent installer exits with 2 (exit $code)" test "$code" -eq 2
check "  ... and every installed file is as it was" unchanged
# As an administrator's script and Windows start it: uninstall.exe waits for
# the copy that does the work and exits with its code.
wine_run "$installed/uninstall.exe" /S
code=$?
check "the game running, the silent uninstaller exits with 2 (exit $code)" test "$code" -eq 2
check "  ... and every installed file is still there, unchanged" unchanged
# _?= (an older habit, which kept NSIS's own uninstaller in place) changes
# nothing: the folder is the uninstaller's own. It must be the last thing on
# the command line and unquoted: given in pieces at the spaces, Wine joins
# them without quotes.
read -r -a in_place <<<"_?=$(winepath -w "$installed" 2>/dev/null)"
wine_run "$installed/uninstall.exe" /S "${in_place[@]}"
code=$?
check "the game running, the silent uninstaller with _?= exits with 2 (exit $code)" test "$code" -eq 2
check "  ... and every installed file is still there, unchanged" unchanged

stop_game
wine_run "$setup" /S
code=$?
check "the game closed, the silent installer succeeds (exit $code)" test "$code" -eq 0
check "  ... and replaces every file" same_as_built
finish
