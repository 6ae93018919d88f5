#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installer.sh: the silent installer puts the game, its help and the shortcut
# in place and registers its uninstaller; the installed game starts; the
# silent uninstaller takes all of it away again.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display || { fail "the prefix and the display"; finish; }
version="$(sed -n 's/^project(Tarvel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
installed="$WINEPREFIX/drive_c/Program Files/Tarvel"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Пасьянс «Тарвель».lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvel'

wine_run "$win/tarvel-$version-setup.exe" /S
for _ in $(seq 60); do [ -e "$installed/uninstall.exe" ] && break; sleep 0.5; done
check "the installer puts tarvel.exe and help.chm in Program Files\\Tarvel" \
  cmp -s "$installed/tarvel.exe" "$win/tarvel.exe"
check "  ... and help.chm" cmp -s "$installed/help.chm" "$win/help.chm"
check "the installer makes the Start-menu shortcut «Пасьянс \"Тарвель\"»" test -s "$shortcut"
# The key as Wine exports it (UTF-16), one value a line.
registry() {
  rm -f "$work/key.reg"
  wine reg export "$key" "$(winepath -w "$work/key.reg" 2>/dev/null)" /y >/dev/null 2>&1 &&
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
}
registry >"$work/key.txt"
registered() { grep -qxE "$1" "$work/key.txt"; }
check "uninstaller registered: DisplayName" registered '"DisplayName"="Пасьянс \\"Тарвель\\""'
check "uninstaller registered: DisplayVersion $version" registered "\"DisplayVersion\"=\"${version//./\\.}\""
check "uninstaller registered: Publisher" registered '"Publisher"=".+"'
check "uninstaller registered: DisplayIcon" registered '"DisplayIcon"=".*\\\\tarvel\.exe,0"'
check "uninstaller registered: EstimatedSize" registered '"EstimatedSize"=dword:[0-9a-f]{8}'
check "uninstaller registered: NoModify" registered '"NoModify"=dword:00000001'
check "uninstaller registered: NoRepair" registered '"NoRepair"=dword:00000001'
check "the installed game starts" start_game "$installed/tarvel.exe" "$installed"
stop_game
wine_run "$installed/uninstall.exe" /S
code=$?
check "the silent uninstaller, done, exits with 0 (exit $code)" test "$code" -eq 0
# It has waited for its copy: everything is gone when it returns.
check "the uninstaller removes every file and the folder" test ! -e "$installed"
check "the uninstaller removes the shortcut" test ! -e "$shortcut"
no_key() { ! registry >/dev/null; }
check "the uninstaller removes the registry key" no_key
finish
