#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# planted-any.sh: no DLL planted beside the game is ever loaded, whatever
# its name. The names are those the game's process loads in a session that
# opens the About box, is read by a screen reader's client and opens the
# help (F1): read from Wine's trace of the loads, each run anew. A copy of
# planted-any.dll goes beside the game under each name, Wine told to take a
# native DLL first for each (by default it takes its builtin wherever the
# game looks, and would hide the fault), and the same session runs again,
# every name planted at once: each copy leaves a mark of its own name.
# Wine takes some plants in any program: it honours a native-first override
# even for KnownDLLs such as kernel32, its user32 loads version.dll, and its
# theming library loads msimg32 by a search that ignores the program's
# SetDefaultDllDirectories. A bare window with a menu that binds and opens
# the help as the game does (bench-bare-help-window.exe), run with the same
# plants, tells which; those are left out of the game's run. A careless
# program's loads (the probe's --load) show that the plants left are within
# reach of a default search.
source "$(dirname "$0")/lib.sh"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }
probe_places() { wine_run "$cross/out/tarvel-probe.exe" --places | tr -d '\r'; }
client_reads_board() {
  wine_run "$cross/out/tarvel-a11y-client.exe" | tr -d '\r' >"$work/client.txt"
  grep -q '^board|' "$work/client.txt"
}
help_window_has_items() { probe | grep -q '^    item '; }

# session LOG: the game started in its folder, its loads traced into LOG;
# prints the steps it took ("about", "reader", "help"), each once done.
session() {
  local log="$1" client_line
  stop_game
  (cd "$game" && WINEDEBUG=+pid,+loaddll wine tarvel.exe >/dev/null 2>"$log" &)
  wait_window "$title" >/dev/null || return 1
  client_line="$(until_true probe_places >/dev/null && probe_places | grep '^client|')" || return 1
  IFS='|' read -r _ origin_x origin_y _ <<<"$client_line"
  if open_about && until_true about_box_shown; then
    xdotool key Return
    until_true gone_box && echo about
  fi
  if until_true client_reads_board; then echo reader; else head -5 "$work/client.txt" | sed 's/^/  client: /' >&2; fi
  focus_board
  xdotool key F1
  until_true help_window_has_items && echo help
  stop_game
}

# loaded_by LOG EXE: what the process of EXE loaded, one "NAME FOLDER" a
# line, NAME in lower case and FOLDER Wine's path of the folder it came from.
loaded_by() {
  awk -v exe="$2" '
    / Loaded L"/ {
      pid = $0; sub(/:.*/, "", pid)
      path = $0; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
      gsub(/\\\\/, "\\", path)
      name = tolower(path); sub(/.*\\/, "", name)
      folder = path; sub(/\\[^\\]*$/, "", folder)
      if (name == exe) process = pid
      if (pid == process && name != exe) print name, folder
    }' "$1" | sort -u
}
plant_in() {  # plant_in FOLDER NAME...: a copy of planted-any.dll there under each name
  local folder="$1" name
  shift
  for name in "$@"; do cp "$cross/planted/planted-any.dll" "$folder/$name" || return 1; done
}
overrides() {  # overrides NAME...: native first for each (Wine names a .dll without its suffix)
  local list
  list="$(printf '%s\n' "$@" | sed 's/\.dll$//' | paste -sd,)"
  echo "$list=n,b;$default_overrides"
}
marks_in() { find "$1" -maxdepth 1 -name 'planted-loaded.*' -printf '%f\n' | sed 's/^planted-loaded\.//'; }
# taken_from LOG EXE FOLDER: the names its process loaded from FOLDER (a
# plant), by Wine's trace; the plants' own marks, from inside, are added by
# the caller (a plant that breaks the process's start leaves none).
taken_from() {
  local folder
  folder="$(winepath -w "$3" 2>/dev/null)"
  # By the environment: awk -v would read the backslashes as escapes.
  loaded_by "$1" "$2" | folder="${folder%\\}" awk 'tolower($2) == tolower(ENVIRON["folder"]) {print $1}'
}
list() { if [ $# -gt 0 ]; then echo "$*"; else echo "none"; fi; }
without() {  # without A B: the lines of file A that are not in file B
  comm -23 <(sort -u "$1") <(sort -u "$2")
}
default_overrides="$WINEDLLOVERRIDES"

# --- What the game loads -----------------------------------------------------
steps="$(session "$work/plain.log" | paste -sd' ')"
check "the session without plants: the About box, a reader's client and the help window (took: ${steps:-nothing})" \
  test "$steps" = "about reader help"
mapfile -t names < <(loaded_by "$work/plain.log" tarvel.exe | awk '{print $1}' | sort -u)
echo "  the game's process loaded ${#names[@]} DLLs: ${names[*]}"
loaded() { printf '%s\n' "${names[@]}" | grep -qx "$1"; }
check "the game's loads are read from Wine's trace, the help's hhctrl.ocx and the reader's oleacc.dll among them" \
  eval 'loaded hhctrl.ocx && loaded oleacc.dll'
[ ${#names[@]} -gt 0 ] || finish
export WINEDLLOVERRIDES
printf '%s\n' "${names[@]}" >"$work/names.txt"

# --- What Wine itself takes: a bare window with a menu and the help ------------
# The bare window that binds the help engine as the game does (the system's
# folder alone) and opens the same help file: what it takes is taken by
# Wine's own DLLs, in any program. A round plants every name not yet known
# to be Wine's; a plant Wine takes may stop the window before it opens, so
# the rounds go on until it shows its help and takes nothing new.
bare="$work/bare"
: >"$work/wine-takes.txt"
bare_opened=0
rounds=0
bare_shows_help() {
  probe >"$work/bare-probe.txt"
  grep -q '^window BareWindow|' "$work/bare-probe.txt" && grep -q '^    item ' "$work/bare-probe.txt"
}
while [ $rounds -lt 10 ]; do
  rounds=$((rounds + 1))
  rm -rf "$bare" && mkdir -p "$bare" && cp "$cross/out/bench-bare-help-window.exe" "$win/help.chm" "$bare/" || break
  mapfile -t planted < <(without "$work/names.txt" "$work/wine-takes.txt")
  plant_in "$bare" "${planted[@]}" || break
  (cd "$bare" && WINEDEBUG=+pid,+loaddll WINEDLLOVERRIDES="$(overrides "${planted[@]}")" \
    exec wine bench-bare-help-window.exe help.chm >/dev/null 2>"$work/bare.log") &
  bare_pid=$!
  opened=0
  for _ in $(seq 40); do
    bare_shows_help && { opened=1; break; }
    kill -0 "$bare_pid" 2>/dev/null || break
    sleep 0.25
  done
  stop_game
  wait "$bare_pid" 2>/dev/null
  sort -u <(marks_in "$bare") <(taken_from "$work/bare.log" bench-bare-help-window.exe "$bare") >"$work/round.txt"
  if [ ! -s "$work/round.txt" ]; then
    bare_opened=$opened
    break
  fi
  echo "  round $rounds: the bare window takes $(paste -sd' ' "$work/round.txt")"
  sort -u -o "$work/wine-takes.txt" "$work/wine-takes.txt" "$work/round.txt"
done
mapfile -t wine_takes <"$work/wine-takes.txt"
echo "  a bare window takes under Wine: $(list "${wine_takes[@]}")"
check "the bare window shows its help with every other name planted, taking none ($rounds rounds)" test $bare_opened = 1
mapfile -t names < <(without "$work/names.txt" "$work/wine-takes.txt")
echo "  left for the game: ${#names[@]} names: $(list "${names[@]}")"

# --- What a plant reaches: a careless program's loads --------------------------
careless="$work/careless"
mkdir -p "$careless" && cp "$cross/out/tarvel-probe.exe" "$careless/" && plant_in "$careless" "${names[@]}"
(cd "$careless" && WINEDLLOVERRIDES="$(overrides "${names[@]}")" wine_run tarvel-probe.exe --load "${names[@]}") |
  tr -d '\r' >"$work/careless.txt"
careless_folder="$(winepath -w "$careless" 2>/dev/null)"
mapfile -t reached < <(folder="${careless_folder%\\}\\" awk -F'|' \
  'index(tolower($2), tolower(ENVIRON["folder"])) == 1 {print $1}' "$work/careless.txt")
echo "  a careless load takes the plant for ${#reached[@]} of them: $(list "${reached[@]}")"
check "a careless LoadLibraryW beside the plants takes the planted hhctrl.ocx (the plants can be reached)" \
  grep -qx 'hhctrl.ocx' <(printf '%s\n' "${reached[@]}")

# --- The game with those names planted ----------------------------------------
plant_in "$game" "${names[@]}"
export WINEDLLOVERRIDES
WINEDLLOVERRIDES="$(overrides "${names[@]}")"
steps="$(session "$work/planted.log" | paste -sd' ')"
check "with ${#names[@]} DLLs planted beside it, the game takes the same steps (took: ${steps:-nothing})" \
  test "$steps" = "about reader help"
mapfile -t taken < <(sort -u <(marks_in "$game") <(taken_from "$work/planted.log" tarvel.exe "$game"))
check "no DLL planted beside the game is loaded (loaded: $(list "${taken[@]}"))" test ${#taken[@]} = 0
loaded_by "$work/planted.log" tarvel.exe | awk '{print $1}' >"$work/again.txt"
printf '%s\n' "${names[@]}" >"$work/planted-names.txt"
check "each planted name is loaded again, from the system ($(wc -l <"$work/again.txt") DLLs)" \
  test -z "$(without "$work/planted-names.txt" "$work/again.txt")"
finish
