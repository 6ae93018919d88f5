#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# folders.sh: a folder of the player's choosing, with spaces and Cyrillic
# letters, two levels of it new: installed there, registered with the site's
# links, the game starts from it, a later install without a folder upgrades
# there, and the uninstaller removes both new levels and nothing else. Then
# into folders that were there before, one empty, one holding a file of the
# player's: the uninstaller leaves the folder and that file.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display || { fail "the prefix and the display"; finish; }
version="$(sed -n 's/^project(Tarvel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
setup="$win/tarvel-$version-setup.exe"
drive_c="$WINEPREFIX/drive_c"
default="$drive_c/Program Files/Tarvel"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvel'
web_host="$(sed -n 's/^set(TARVEL_WEB_HOST "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")"

# install_to FOLDER: /D= must come last and unquoted, spaces and all: given in
# pieces at the spaces, Wine joins them without quotes.
install_to() {
  local to
  read -r -a to <<<"/D=$(winepath -w "$1" 2>/dev/null)"
  wine_run "$setup" /S "${to[@]}"
}
uninstall_from() {  # the silent uninstaller; it runs from a copy, so wait for it
  wine_run "$1/uninstall.exe" /S
  for _ in $(seq 60); do [ ! -e "$1/uninstall.exe" ] && break; sleep 0.5; done
  wineserver -w
}
registry() {
  rm -f "$work/key.reg"
  wine reg export "$key" "$(winepath -w "$work/key.reg" 2>/dev/null)" /y >/dev/null 2>&1 &&
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
}
installed_in() { cmp -s "$1/tarvel.exe" "$win/tarvel.exe" && cmp -s "$1/help.chm" "$win/help.chm" && test -s "$1/uninstall.exe"; }

parent="$drive_c/Игры и забавы"
chosen="$parent/Пасьянс Тарвель 1"
install_to "$chosen"
check "installed into «C:\\Игры и забавы\\Пасьянс Тарвель 1»" installed_in "$chosen"
check "  ... and nothing into Program Files" test ! -e "$default"
registry >"$work/key.txt"
registered() { grep -qxF "$1" "$work/key.txt"; }
check "registered: URLInfoAbout http://$web_host, the About box's site" registered "\"URLInfoAbout\"=\"http://$web_host\""
check "registered: HelpLink http://$web_host" registered "\"HelpLink\"=\"http://$web_host\""
check "the game installed there starts" start_game "$chosen/tarvel.exe" "$chosen"
stop_game

# The next install, without a folder, goes where the first one went.
older_copy "$chosen/uninstall.exe" || fail "an older uninstall.exe staged"
wine_run "$setup" /S
upgraded() { installed_in "$chosen" && cmp -s "$chosen/uninstall.exe" "$cross/uninstaller/uninstall.exe"; }
check "a later silent install without a folder upgrades in place" upgraded
check "  ... and puts nothing into Program Files" test ! -e "$default"

uninstall_from "$chosen"
check "the uninstaller removes the folder and the new parent it made" test ! -e "$parent"
check "  ... and nothing above them" test -d "$drive_c/users"

# Folders of the player's, one empty, one with a file of theirs in it.
for own in "$drive_c/Пустая папка" "$drive_c/Мои игры"; do
  mkdir -p "$own"
  [ "$own" = "$drive_c/Мои игры" ] && echo "mine" >"$own/заметки.txt"
  install_to "$own"
  check "installed into «${own##*/}», there before" installed_in "$own"
  uninstall_from "$own"
  left_theirs() {
    [ -d "$own" ] && [ ! -e "$own/tarvel.exe" ] && [ ! -e "$own/help.chm" ] && [ ! -e "$own/uninstall.exe" ] &&
      { [ ! -e "$own/заметки.txt" ] || [ "$(cat "$own/заметки.txt")" = mine ]; }
  }
  check "  ... the uninstaller removes its files and leaves that folder and what the player put there" left_theirs
done
finish
