#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows programs under Wine on Xvfb: the rules give what Linux gives,
# the real tarvel.exe plays as the Linux window does, help, About, and the
# installer. Builds both first (scripts/configure.sh, scripts/build-windows.sh)
# unless TARVEL_SKIP_BUILD=1. Each check prints PASS or FAIL; the exit code
# counts the failures.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
host="${TARVEL_HOST_BUILD:-$root/build}"
win="$root/build-windows"
if [ "${TARVEL_SKIP_BUILD:-0}" != 1 ]; then
  bash "$root/scripts/configure.sh" || exit 1
  bash "$root/scripts/build-windows.sh" || exit 1
fi
cmake --build "$win/cross" --target tarvel-noversion tarvel-probe hhctrl-planted >/dev/null || exit 1

work="$(mktemp -d /tmp/tarvel-windows-test.XXXXXX)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
screen_py=(python3 "$root/tests/windows/screen.py")
failures=0
pass() { echo "PASS $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
check() {  # check NAME COMMAND...: passes when the command succeeds
  local name="$1"
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}

cleanup() {
  wineserver -k 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# --- Static checks -----------------------------------------------------------
only_system_dlls() {
  local file="$1" dll bad=0
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    case "${dll,,}" in
      kernel32.dll | user32.dll | gdi32.dll | shell32.dll | comctl32.dll | version.dll | msvcrt.dll | advapi32.dll) ;;
      *) echo "  $file needs $dll" >&2; bad=1 ;;
    esac
  done
  return $bad
}
for exe in tarvel.exe tarvel-deal.exe tarvel-solve.exe; do
  check "$exe loads only Windows system DLLs" only_system_dlls "$win/$exe"
done

# --- The same rules on both ----------------------------------------------------
wineboot -i >/dev/null 2>&1
wine_run() { wine "$@" 2>/dev/null; }
same_output() {  # same_output PROGRAM ARGS...: Linux and Windows print the same bytes and exit alike
  local program="$1" linux windows linux_code windows_code
  shift
  linux="$("$host/programs/${program#tarvel-}/$program" "$@"; echo "exit $?")"
  windows="$(wine_run "$win/$program.exe" "$@"; echo "exit $?")"
  if [ "$linux" != "$windows" ]; then
    diff <(echo "$linux") <(echo "$windows") | head -5 >&2
    return 1
  fi
}
for args in "0" "1 1" "12345 3" "2147483647 2" "2147483648 1" "3000000000 5" "4294967295 7" "4294967295 1000"; do
  check "tarvel-deal $args: Windows prints what Linux prints" same_output tarvel-deal $args
done
for args in "1 1" "7 2" "2147483648 1" "4294967295 3" "--limit 500 1900000004 1"; do
  check "tarvel-solve $args: Windows prints what Linux prints" same_output tarvel-solve $args
done
check "tarvel-deal.exe refuses what tarvel-deal refuses" same_output tarvel-deal 4294967296
check "tarvel-solve.exe refuses what tarvel-solve refuses" same_output tarvel-solve 1 0

# --- The game's window -----------------------------------------------------------
xvfb_fd="$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_fd" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$xvfb_fd" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$xvfb_fd")"

game="$work/game"
mkdir -p "$game"
cp "$win/tarvel.exe" "$win/help.chm" "$game/"

grab() { xwd -root -silent | xwdtopnm 2>/dev/null | pamdepth 255 >"$1"; }
deal_cells() { "$host/programs/deal/tarvel-deal" "$1" "$2" | tr '\n' ' ' | sed 's/—/-/g'; }
# render OUT CELLS... [SELECTED]: the board as Linux draws it, 9 cells a row
render() {
  local out="$1" selected="$3" rows=() cells
  read -r -a cells <<<"$2"
  [ -n "$selected" ] && cells[$selected]="${cells[$selected]}*"
  for r in 0 1 2 3 4 5; do rows+=("${cells[*]:$((r * 9)):9}"); done
  QT_QPA_PLATFORM=offscreen "$host/generators/helpart/tarvel-help-picture" "$work/render.png" "${rows[@]}" &&
    pngtopnm "$work/render.png" >"$out"
}
# shows CELLS [SELECTED]: the window shows that board within a few seconds
shows() {
  render "$work/expected.ppm" "$1" "${2:-}" || return 1
  for _ in $(seq 40); do
    grab "$work/screen.ppm"
    "${screen_py[@]}" same "$work/screen.ppm" "$work/expected.ppm" "$origin_x" "$origin_y" 2>/dev/null && return 0
    sleep 0.25
  done
  "${screen_py[@]}" same "$work/screen.ppm" "$work/expected.ppm" "$origin_x" "$origin_y"
  return 1
}
click_cell() {  # click_cell CELL BUTTON
  local cell="$1"
  xdotool mousemove $((origin_x + (cell % 9) * 78 + 7 + 35)) $((origin_y + (cell / 9) * 103 + 7 + 48)) click "$2"
}
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -1; }
wait_window() {  # wait_window NAME: its X window id, within 20 s
  local id
  for _ in $(seq 80); do
    id="$(window_named "$1")"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}
gone() { for _ in $(seq 40); do [ -z "$(window_named "$1")" ] && return 0; sleep 0.25; done; return 1; }
gone_box() { for _ in $(seq 40); do probe | grep -q '^window #32770|' || return 0; sleep 0.25; done; return 1; }
title='Пасьянс "Тарвель"'
start_game() {  # start_game EXE FOLDER: started with the clock at $start_time
  # Wine's clock is its server's: a fresh one, started with the game, runs faked.
  stop_game
  (cd "${2:-$game}" && faketime "@$start_time" wine "$1" >/dev/null 2>&1 &)
  main_window="$(wait_window "$title")" || return 1
  sleep 1
}
stop_game() { wineserver -k 2>/dev/null; sleep 0.5; }

start_time=1900000000
if start_game "$game/tarvel.exe"; then
  pass "tarvel.exe opens its window captioned $title"
else
  fail "tarvel.exe opens its window captioned $title"
fi
sleep 1
grab "$work/screen.ppm"

# The first deal is seeded with the clock: faked, it lies a few seconds after
# the start time. Found from the picture, so that it is the board painted.
seed=""
for s in $(seq $start_time $((start_time + 30))); do
  render "$work/candidate.ppm" "$(deal_cells $s 1)" "" || break
  if at="$("${screen_py[@]}" locate "$work/screen.ppm" "$work/candidate.ppm")"; then
    seed=$s
    read -r origin_x origin_y <<<"$at"
    break
  fi
done
if [ -n "$seed" ]; then
  pass "the first deal (seed $seed) is painted pixel for pixel as Linux paints it, at ($origin_x, $origin_y)"
else
  fail "the first deal is painted pixel for pixel as Linux paints it"
  cp "$work/screen.ppm" /tmp/tarvel-windows-first-deal.ppm
  exit "$failures"
fi

# Client size and centring: the client area is 709 x 625 under the menu bar.
read -r _ _ win_w win_h < <(xdotool getwindowgeometry --shell "$main_window" |
  sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')
echo "  window $win_w x $win_h, client at ($origin_x, $origin_y)"

xdotool mousemove $((origin_x + 3)) $((origin_y + 3)) click 1  # the table: focus, nothing selected
read -r -a board <<<"$(deal_cells "$seed" 1)"
check "a click on the table selects nothing" shows "${board[*]}"

xdotool key F2
read -r -a board <<<"$(deal_cells "$seed" 2)"
check "F2 deals the run's second deal" shows "${board[*]}"

# The second deal's winning line, found by the Windows solver (its lines are
# those of the Linux solver, which replays each on the Linux engine).
mapfile -t line < <(wine_run "$win/tarvel-solve.exe" "$seed" 2 | grep -E '^[0-9]+ [0-9]+$')
if [ ${#line[@]} -gt 0 ]; then
  read -r from to <<<"${line[0]}"
  click_cell "$from" 1
  check "a left click selects the card, tinted aqua as on Linux" shows "${board[*]}" "$from"
  click_cell "$from" 3
  check "a right click drops the selection" shows "${board[*]}"
  xdotool key ctrl+z
  check "Ctrl+Z does nothing before the first move" shows "${board[*]}"
  click_cell "$from" 1
  click_cell "$to" 1
  before=("${board[@]}")
  tmp="${board[$from]}"; board[$from]="${board[$to]}"; board[$to]="$tmp"
  check "a click on the gap moves the selected card there" shows "${board[*]}"
  xdotool key ctrl+z
  check "Ctrl+Z takes the move back" shows "${before[*]}"
  board=("${before[@]}")

  # The whole line, by clicks, then the congratulation.
  for i in "${!line[@]}"; do
    read -r from to <<<"${line[$i]}"
    click_cell "$from" 1
    click_cell "$to" 1
    tmp="${board[$from]}"; board[$from]="${board[$to]}"; board[$to]="$tmp"
    if [ $((i % 25)) -eq 24 ] && [ $((i + 1)) -lt ${#line[@]} ]; then
      shows "${board[*]}" || { fail "move $((i + 1)) of the solver's line is painted as on Linux"; break; }
    fi
  done
  if box="$(wait_window 'Поздравление!')"; then
    pass "the solver's line of ${#line[@]} moves, clicked, ends in the congratulation"
    won=("${board[@]}")
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
    check "the congratulation box closes with Enter" gone 'Поздравление!'
    render "$work/won.ppm" "${won[*]}" ""
    sleep 1
    grab "$work/screen.ppm"
    if "${screen_py[@]}" same "$work/screen.ppm" "$work/won.ppm" "$origin_x" "$origin_y" 2>/dev/null; then
      fail "a new deal follows the win"
    else
      pass "a new deal follows the win"
    fi
  else
    fail "the solver's line, clicked, ends in the congratulation"
  fi
else
  fail "the Windows solver wins deal 2 of seed $seed"
fi
stop_game

# --- Help --------------------------------------------------------------------------
probe() { wine_run "$win/cross/out/tarvel-probe.exe"; }
# The contents as the help's sources name them, in order.
expected_contents="$(sed -n 's/.*<param name="Name" value="\(.*\)">.*/\1/p' "$root/resources/help/contents.hhc" |
  sed 's/&quot;/"/g; s/^/    item /')"
focus_board() { xdotool mousemove $((origin_x + 3)) $((origin_y + 3)) click 1; sleep 0.5; }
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
# error_box: the game's error box for a missing help file is shown
error_box() {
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

# hhctrl.ocx planted in the game's folder and in the working directory.
cwd="$work/cwd"
mkdir -p "$cwd"
cp "$win/cross/planted/hhctrl.ocx" "$game/"
cp "$win/cross/planted/hhctrl.ocx" "$cwd/"
if start_game "$game/tarvel.exe" "$cwd"; then
  focus_board
  xdotool key F1
  items="$(help_window_items)"
  if [ "$items" = "$expected_contents" ]; then
    pass "F1 opens the system's help window on help.chm, its contents in Russian: $(echo "$items" | sed 's/^    item //' | paste -sd '/')"
  else
    fail "F1 opens the system's help window on help.chm, its contents in Russian"
    diff <(echo "$expected_contents") <(echo "$items") | head -10
  fi
  if [ ! -e "$game/planted-hhctrl-loaded" ] && [ ! -e "$cwd/planted-hhctrl-loaded" ]; then
    pass "a hhctrl.ocx in the game's folder or the working directory is never loaded"
  else
    fail "a hhctrl.ocx in the game's folder or the working directory is never loaded"
  fi
fi
stop_game
rm -f "$game/hhctrl.ocx"

for missing in "missing" "a directory"; do
  rm -f "$game/help.chm"
  [ "$missing" = "a directory" ] && mkdir "$game/help.chm"
  if start_game "$game/tarvel.exe"; then
    focus_board
    xdotool key F1
    check "help.chm $missing: F1 shows «Ошибка» / «Не удалось найти файл справки.»" error_box
  fi
  stop_game
  rm -rf "$game/help.chm"
done
cp "$win/help.chm" "$game/"

# --- About -------------------------------------------------------------------------
# The desktop's opener of http: and mailto: links: the probe, registered as
# their handler, writes down what the game hands to ShellExecuteW. (Wine's
# own winebrowser would add a '/' to a bare host.)
for scheme in http mailto; do
  wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /f /d \
    "\"$(winepath -w "$win/cross/out/tarvel-probe.exe")\" --record \"$(winepath -w "$work/opened.txt")\" \"%1\"" \
    >/dev/null 2>&1
done
open_about() {  # the About command: the Help menu, then its last item
  focus_board
  xdotool mousemove $((origin_x + 115)) $((origin_y - 9)) click 1
  sleep 1
  xdotool mousemove $((origin_x + 125)) $((origin_y + 36)) click 1
}
about_box_at() {  # prints the About box's top-left: the game's one window of 303 x 217
  for _ in $(seq 40); do
    xwininfo -root -children | sed -n 's/.*"tarvel[^"]*\.exe").* 303x217+\([0-9-]*\)+\([0-9-]*\) .*/\1 \2/p' | grep . && return 0
    sleep 0.25
  done
  return 1
}
about_version() { probe | sed -n 's/^  Static|\(1\.0\.0\.8\|N\\A\)$/\1/p' | head -1; }
url_encode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }

for exe in tarvel.exe tarvel-noversion.exe; do
  [ "$exe" = tarvel-noversion.exe ] && cp "$win/cross/out/tarvel-noversion.exe" "$game/"
  want='1.0.0.8'
  [ "$exe" = tarvel-noversion.exe ] && want='N\A'
  start_game "$game/$exe" || { fail "$exe starts"; continue; }
  open_about
  if at="$(about_box_at)"; then
    read -r box_x box_y <<<"$at"
    version="$(about_version)"
    if [ "$version" = "$want" ]; then
      pass "$exe: the About box shows the version read from the resource: $version"
    else
      fail "$exe: the About box shows the version $want (shows '$version')"
    fi
    if [ "$exe" = tarvel.exe ]; then
      rm -f "$work/opened.txt"
      # The panel begins 8 pixels in; the links lie at 120,108 and 120,128 on it.
      xdotool mousemove $((box_x + 8 + 125)) $((box_y + 8 + 114)) click 1
      sleep 0.5
      xdotool mousemove $((box_x + 8 + 125)) $((box_y + 8 + 134)) click 1
      for _ in $(seq 40); do [ "$(wc -l <"$work/opened.txt" 2>/dev/null || echo 0)" -ge 2 ] && break; sleep 0.25; done
      email="$(sed -n 's/^set(TARVEL_EMAIL "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")"
      web_host="$(sed -n 's/^set(TARVEL_WEB_HOST "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")"
      want_mail="mailto:$email?x-priority=normal&subject=$(url_encode "$title")&body=$(url_encode "Версия пасьянса: 1.0.0.8")"
      if grep -qxF "$want_mail" "$work/opened.txt" 2>/dev/null; then
        pass "the e-mail link reaches the desktop's opener encoded as on Linux"
      else
        fail "the e-mail link reaches the desktop's opener encoded as on Linux: $want_mail"
        cat "$work/opened.txt" 2>/dev/null
      fi
      check "the site link reaches the desktop's opener as http://$web_host" grep -qxF "http://$web_host" "$work/opened.txt"
      # The opener may have taken the focus: a click on the box's bare panel gives it back.
      sleep 1
      xdotool mousemove $((box_x + 8 + 20)) $((box_y + 8 + 180)) click 1
      sleep 0.5
      xdotool key Escape
      check "Esc closes the About box" gone_box
      open_about
      if at="$(about_box_at)"; then
        read -r box_x box_y <<<"$at"
        xdotool mousemove $((box_x + 8 + 95 + 48)) $((box_y + 8 + 160 + 12)) click 1
        check "OK closes the About box" gone_box
      fi
    fi
  else
    fail "$exe: the About command shows the About box"
  fi
  stop_game
done

# --- The installer -------------------------------------------------------------------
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
if start_game "$installed/tarvel.exe" "$installed"; then
  pass "the installed game starts"
else
  fail "the installed game starts"
fi
stop_game
wine_run "$installed/uninstall.exe" /S
for _ in $(seq 60); do [ ! -e "$installed" ] && break; sleep 0.5; done
check "the uninstaller removes every file and the folder" test ! -e "$installed"
check "the uninstaller removes the shortcut" test ! -e "$shortcut"
no_key() { ! registry >/dev/null; }
check "the uninstaller removes the registry key" no_key

echo "$failures failed"
exit "$failures"
