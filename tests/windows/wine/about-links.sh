#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# about-links.sh: the About box's links from the keyboard, Tab to each,
# Enter or Space to open it, each focus heard by a reader; and from the
# mouse: a link opens only when the left button is pressed and released on it. Pressed on the bare panel and released over the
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

mail_to="$(sed -n 's/^set(TARVEL_EMAIL "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")"
opened_count() { cat "$opened" 2>/dev/null | grep -c .; }
until_opened() {  # until_opened COUNT: the opener, a Wine process of its own, has written COUNT links
  for _ in $(seq 240); do [ "$(opened_count)" -ge "$1" ] && return 0; sleep 0.25; done
  return 1
}

if start_game "$game/tarvel.exe" && find_board && open_about && at="$(about_box_at)"; then
  read -r box_x box_y <<<"$at"
  # Inside the panel, beside OK; a few pixels into each link.
  at_panel() { echo $((box_x + about_panel_left + $1)) $((box_y + about_panel_top + $2)); }
  read -r -a panel <<<"$(at_panel 20 $((about_btnOk[1] + about_btnOk[3] / 2)))"
  # From the keyboard: Tab from OK to the e-mail link, Enter opens it; Tab
  # to the site link, Space opens it; each focus told to a reader by name.
  wine_run "$cross/out/tarvel-a11y-client.exe" --events 120 >"$work/events.txt" &
  until_true grep -q listening "$work/events.txt"
  # A focused link shows as the pointer shows it: red. The box's own window
  # is grabbed (a grab of the root shows Wine's popup black).
  box_id="$(xwininfo -root -children |
    sed -n "s/^ *\(0x[0-9a-f]*\) .*\"tarvel[^\"]*\\.exe\").* ${about_width}x${about_height}+.*/\1/p" | head -1)"
  red_in_mail_link() {
    xwd -id "$box_id" -silent | xwdtopnm 2>/dev/null | pamdepth 255 >"$work/box.ppm" 2>/dev/null
    "${screen_py[@]}" count "$work/box.ppm" ff0000 $((about_panel_left + about_lblEmailLink[0])) \
      $((about_panel_top + about_lblEmailLink[1])) "${about_lblEmailLink[2]}" "${about_lblEmailLink[3]}"
  }
  shown_focused() { [ "$(red_in_mail_link)" -gt 0 ]; }
  heard_focus() { tr -d '\r' <"$work/events.txt" | grep -qxF "focus|$1"; }
  unfocused_red="$(red_in_mail_link)"
  rm -f "$opened"
  xdotool key Tab
  check "Tab from OK: the e-mail link shows focused, red as under the pointer" \
    eval '[ "$unfocused_red" = 0 ] && until_true shown_focused'
  check "Tab from OK: a reader hears the e-mail link focused, «$mail_to»" \
    until_true heard_focus "$mail_to"
  xdotool key Return
  check "Enter on the e-mail link opens it" until_opened 1
  check "… a mail to $mail_to" grep -q "^mailto:$mail_to?" "$opened"
  check "… and the box stays open" about_box_shown
  # The opener, a program of its own, may have taken the keyboard, and may
  # take it late on a slow machine: a click on the box's bare panel gives it
  # back, to the link it had, and a Tab lost to the opener is pressed again.
  tab_to() {
    for _ in 1 2 3; do
      xdotool mousemove "${panel[@]}" click 1
      xdotool key Tab
      until_true heard_focus "$1" && return 0
    done
    return 1
  }
  check "Tab again: a reader hears the site link focused, «$web_host»" tab_to "$web_host"
  xdotool key space
  check "Space on the site link opens it" until_opened 2
  check "… the site, http://$web_host, and nothing else" \
    test "$(sed -n 2p "$opened")|$(opened_count)" = "http://$web_host|2"
  check "Tab again: back to OK" tab_to OK
  echo "  heard: $(tr -d '\r' <"$work/events.txt" | grep '^focus|' | tr '\n' ' ')"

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
