#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes every picture of the game in docs/ again from the built game, each on
# a virtual X display of its own (Xvfb, no window manager, so windows have no
# frames), driven with xdotool and photographed with xwd:
#   screenshot.png       the game window with a card selected
#   keyboard.png         the game played from the keyboard: a card selected
#                        with Space, the focus frame moved on with the arrows
#   about-box.png        the About box over the game
#   help-screenshot.png  the help window beside the game, on the page about moves
#   help-fault-box.png   the help engine's box for a damaged help file
#   contact-sheet.png    all 49 card pictures, normal and selected
# The solver's plot, solve-figures.png, comes with its figures from
# scripts/solve-figures.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
docs="$root/docs"
game="$root/build/src/app/tarvel"
# The game must reach the X display, not an offscreen one.
unset QT_QPA_PLATFORM

to_png() { xwdtopnm 2>/dev/null | pnmtopng >"$docs/$1"; }

# The first window of process $1, once it is shown.
window_of() { timeout 60 xdotool search --sync --onlyvisible --pid "$1" | head -n 1; }

# One picture, inside Xvfb: bash screenshots.sh --shot NAME
if [ "${1:-}" = "--shot" ]; then
  program="$game"
  if [ "$2" = help-fault-box ]; then
    # The game in a folder of its own, with its help file cut in half.
    folder="$(mktemp -d)"
    trap 'rm -rf "$folder"' EXIT
    cp "$game" "$(dirname "$game")/libtarvel-help.so" "$folder/"
    help="$(dirname "$game")/help.chm"
    head -c "$(($(stat -c %s "$help") / 2))" "$help" >"$folder/help.chm"
    program="$folder/tarvel"
  fi
  "$program" &
  pid=$!
  wid="$(window_of "$pid")"
  sleep 1
  # The board's numbers (cell_x, cell_y, client_height...) as the game lays
  # them out; the menu bar is what the window has above the board.
  eval "$("$root/build/programs/tables/tarvel-layout")"
  menu_bar=$(($(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p') - client_height))
  case "$2" in
    screenshot)
      xdotool mousemove --window "$wid" "${cell_x[20]}" $((menu_bar + cell_y[20])) click 1 # the card in cell 20
      sleep 0.5
      xwd -id "$wid" -silent | to_png screenshot.png ;;
    keyboard)
      xdotool windowfocus --sync "$wid"
      # Row 2, column 2 selected by keys, then the frame one cell right.
      xdotool key --delay 100 Down Right space Right
      sleep 0.5
      xwd -id "$wid" -silent | to_png keyboard.png ;;
    about-box)
      xdotool mousemove --window "$wid" 143 9 click 1 # Справка
      sleep 1
      xdotool mousemove --window "$wid" 150 50 click 1 # О программе
      sleep 2
      # -screen: the box is a window of its own, over the game's.
      xwd -id "$wid" -screen -silent | to_png about-box.png ;;
    help-screenshot)
      xdotool windowmove "$wid" 0 0
      xdotool windowfocus --sync "$wid" key F1
      help=""
      for _ in $(seq 100); do
        help="$(xdotool search --onlyvisible --pid "$pid" | grep -vx "$wid" | head -n 1 || true)"
        [ -n "$help" ] && break
        sleep 0.1
      done
      xdotool windowmove "$help" 725 0
      sleep 0.5
      xdotool mousemove --window "$help" 80 114 click 1 # Contents: «Как ходить»
      sleep 1
      xwd -root -silent | to_png help-screenshot.png ;;
    help-fault-box)
      xdotool windowfocus --sync "$wid" key F1
      sleep 2
      xwd -id "$wid" -screen -silent | xwdtopnm 2>/dev/null |
        pnmcut -left 150 -top 200 -width 420 -height 160 | pnmtopng >"$docs/help-fault-box.png" ;;
    *) echo "unknown picture: $2" >&2; kill "$pid"; exit 2 ;;
  esac
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  exit 0
fi

bash "$root/scripts/configure.sh" default
for shot in screenshot keyboard about-box help-fault-box; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --shot "$shot"
done
xvfb-run -a -s "-screen 0 1640x680x24" bash "$0" --shot help-screenshot

cmake --build "$root/build" --target cardart-contact-sheet >/dev/null
cp "$root/build/generators/cardart/contact-sheet-1x.png" "$docs/contact-sheet.png"
echo "wrote docs/screenshot.png, keyboard.png, about-box.png, help-screenshot.png, help-fault-box.png and contact-sheet.png"
