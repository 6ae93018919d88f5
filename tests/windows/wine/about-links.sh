#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# about-links.sh: an About link opens only when the left button is pressed
# and released on it. Pressed on the bare panel and released over the
# e-mail link, or pressed on the e-mail link and released over the site
# link, nothing opens; a click on the site link opens it once.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }

# The desktop's opener of links: the probe, registered as their handler,
# writes down what the game hands to ShellExecuteW.
opened="$work/opened.txt"
for scheme in http mailto; do
  wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /f /d \
    "\"$(winepath -w "$cross/out/tarvel-probe.exe")\" --record \"$(winepath -w "$opened")\" \"%1\"" \
    >/dev/null 2>&1
done
web_host="$(sed -n 's/^set(TARVEL_WEB_HOST "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")"

drag() {  # drag X1 Y1 X2 Y2: the left button pressed at one point, released at the other
  xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3 mousemove "$3" "$4" sleep 0.3 mouseup 1
  sleep 0.5
}

if start_game "$game/tarvel.exe" && find_board && open_about && at="$(about_box_at)"; then
  read -r box_x box_y <<<"$at"
  # Inside the panel, beside OK; a few pixels into each link.
  at_panel() { echo $((box_x + about_panel_left + $1)) $((box_y + about_panel_top + $2)); }
  read -r -a panel <<<"$(at_panel 20 $((about_btnOk[1] + about_btnOk[3] / 2)))"
  read -r -a email <<<"$(at_panel $((about_lblEmailLink[0] + 5)) $((about_lblEmailLink[1] + 6)))"
  read -r -a site <<<"$(at_panel $((about_lblUrlLink[0] + 5)) $((about_lblUrlLink[1] + 6)))"
  rm -f "$opened"
  drag "${panel[@]}" "${email[@]}"
  drag "${email[@]}" "${site[@]}"
  xdotool mousemove "${site[@]}" click 1
  for _ in $(seq 40); do [ -s "$opened" ] && break; sleep 0.25; done
  # Whatever a wrong release opened has had the time to arrive too.
  sleep 2
  check "a click on the site link opens it" grep -qxF "http://$web_host" "$opened"
  check "a press on the panel or on the other link, released over a link, opens nothing" \
    test "$(cat "$opened" 2>/dev/null)" = "http://$web_host"
  [ -s "$opened" ] && sed 's/^/  opened: /' "$opened"
else
  fail "the About box opens over the game"
fi
stop_game
finish
