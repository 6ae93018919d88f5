#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# about.sh tarvel.exe: the About box shows the version from the resource, its
#   links reach the desktop's opener percent-encoded as on Linux, Esc and OK
#   close it.
# about.sh tarvel-noversion.exe: without a version resource it shows N\A.
source "$(dirname "$0")/lib.sh"
exe="$1"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }
[ "$exe" = tarvel-noversion.exe ] && cp "$cross/out/tarvel-noversion.exe" "$game/"

# The desktop's opener of http: and mailto: links: the probe, registered as
# their handler, writes down what the game hands to ShellExecuteW. (Wine's
# own winebrowser would add a '/' to a bare host.)
for scheme in http mailto; do
  wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /f /d \
    "\"$(winepath -w "$cross/out/tarvel-probe.exe")\" --record \"$(winepath -w "$work/opened.txt")\" \"%1\"" \
    >/dev/null 2>&1
done
about_version() { probe | sed -n 's/^  Static|\(1\.0\.0\.8\|N\\A\)$/\1/p' | head -1; }
url_encode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }

want='1.0.0.8'
[ "$exe" = tarvel-noversion.exe ] && want='N\A'
start_game "$game/$exe" && find_board || { fail "$exe starts and paints its deal"; finish; }
open_about
if ! at="$(about_box_at)"; then
  fail "$exe: the About command shows the About box"
  finish
fi
read -r box_x box_y <<<"$at"
version="$(about_version)"
if [ "$version" = "$want" ]; then
  pass "$exe: the About box shows the version read from the resource: $version"
else
  fail "$exe: the About box shows the version $want (shows '$version')"
fi
# No title bar shows its name; a screen reader says it.
about_named() { probe | grep -qxF 'window #32770|О программе'; }
check "$exe: the About box is named «О программе»" about_named
[ "$exe" = tarvel.exe ] || finish

# A reader reads a dialog's text in its objects' order (MSAA's, the windows'
# order): the title, then each caption just before its value, OK last.
email="$(sed -n 's/^set(TARVEL_EMAIL "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")"
web_host="$(sed -n 's/^set(TARVEL_WEB_HOST "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")"
author="$(sed -n 's/^set(TARVEL_AUTHOR "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")"
wine_run "$cross/out/tarvel-a11y-client.exe" --about | tr -d '\r' >"$work/reading.txt"
read_names="$(sed -n 's/^read|[0-9]*|//p' "$work/reading.txt" | paste -sd '|')"
want_names="$title|Версия:|1.0.0.8|Дата:|2009-06-03|Автор:|$author|E-mail:|$email|Сайт:|$web_host|OK"
check "a reader reads the About box's values with their captions: $want_names" \
  test "$read_names" = "$want_names"
[ "$read_names" = "$want_names" ] || sed 's/^/  /' "$work/reading.txt"

rm -f "$work/opened.txt"
# The panel begins 8 pixels in; the links lie at 120,108 and 120,128 on it.
xdotool mousemove $((box_x + 8 + 125)) $((box_y + 8 + 114)) click 1
sleep 0.5
xdotool mousemove $((box_x + 8 + 125)) $((box_y + 8 + 134)) click 1
for _ in $(seq 40); do [ "$(wc -l <"$work/opened.txt" 2>/dev/null || echo 0)" -ge 2 ] && break; sleep 0.25; done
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
else
  fail "OK closes the About box (the box did not open again)"
fi
finish
