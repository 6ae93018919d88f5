#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pages.sh: the installer with its pages, as a player clicks through it
# (the pages are the installer's own Russian): «Запустить» on the finish page
# starts the game; run again while the game plays (Wine in Russian, for the
# system's «Повтор» / «Отмена»), it asks to close it, «Отмена» leaves every
# file as it was and exits non-zero, and «Повтор» once the game is closed
# goes on.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display || { fail "the prefix and the display"; finish; }
version="$(sed -n 's/^project(Tarvel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
setup="$win/tarvel-$version-setup.exe"
installed="$WINEPREFIX/drive_c/Program Files/Tarvel"
setup_title='Установка Пасьянс "Тарвель"'

# Each run writes its exit code to a file of its own: an earlier run's wine
# may end late (it waits for the game «Запустить» started) and must not
# answer for a later one.
runs=0
run_setup() {  # run_setup [LOCALE]: in the background; its exit code lands in $work/setup-exit.N
  runs=$((runs + 1))
  local file="$work/setup-exit.$runs"
  (env ${1:+LC_ALL="$1"} wine "$setup" >/dev/null 2>&1; echo $? >"$file") &
}
setup_exit() { for _ in $(seq $((${1:-30} * 2))); do [ -s "$work/setup-exit.$runs" ] && { cat "$work/setup-exit.$runs"; return 0; }; sleep 0.5; done; return 1; }
shown() {  # shown PATTERN...: the windows show a line matching each, within 30 s
  local pattern missing
  for _ in $(seq 60); do
    probe >"$work/probe.txt"
    missing=0
    for pattern in "$@"; do grep -qE "$pattern" "$work/probe.txt" || missing=1; done
    [ "$missing" = 0 ] && return 0
    sleep 0.5
  done
  grep -v '^    item' "$work/probe.txt" >&2
  return 1
}
press() {  # press KEY on the installer's window (or its message box), focused by a click inside
  local x y w h
  read -r x y w h < <(xwininfo -root -children |
    sed -n 's/.*("tarvel-[^"]*-setup\.exe" "[^"]*")  \([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\) .*/\3 \4 \1 \2/p' |
    awk '$3 > 100' | head -1)
  [ -n "${h:-}" ] || return 1
  xdotool mousemove $((x + w / 2)) $((y + 40)) click 1
  sleep 0.3
  xdotool key "$1"
}

run_setup
shown '^  Button\|&Далее >$' && press Return &&
  shown '^  Button\|&Установить$' && press Return &&
  shown '^  Button\|&Готово$' '^  Button\|&Запустить Пасьянс "Тарвель"$' ||
  { fail "the installer's pages lead to the finish page with «Запустить»"; finish; }
press Return
game_started() { wait_window "$title" >/dev/null; }
check "«Запустить» on the finish page starts the installed game" game_started

snapshot() { (cd "$installed" && find . -type f -print0 | sort -z | xargs -0 md5sum && find . -type f -printf '%p %T@\n' | sort); }
snapshot >"$work/before.txt"
unchanged() { snapshot | cmp -s - "$work/before.txt"; }
run_setup ru_RU.UTF-8
check "run again while the game plays, the installer asks to close it («Повтор» / «Отмена»)" \
  shown '^  Static\|Пасьянс "Тарвель" запущен\. Закройте игру' '^  Button\|По&втор$' '^  Button\|Отмена$'
cancelled() {  # Esc on the box (again, should a busy machine lose the first)
  local code
  for _ in 1 2 3; do
    press Escape
    code="$(setup_exit 10)" && break
  done
  echo "  exit code ${code:-none}"
  [ -n "$code" ] && [ "$code" != 0 ]
}
check "  ... «Отмена» ends it with a non-zero exit code" cancelled
check "  ... and every installed file is as it was" unchanged

run_setup ru_RU.UTF-8
shown '^  Button\|По&втор$' || fail "the installer asks again"
# Closed as a player closes it: taskkill without /f sends it WM_CLOSE.
wine_run taskkill /im tarvel.exe >/dev/null
gone "$title" || fail "the game closes when asked"
press Return
check "  ... the game closed, «Повтор» goes on to the installer's pages" shown '^  Button\|&Далее >$'
finish
