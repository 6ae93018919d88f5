#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# planted-version.sh: a version.dll planted beside tarvel.exe is never
# loaded, and the About box still shows the version read from the resource.
# version.dll is no KnownDLL: Windows looks for it in the application's
# folder first. With native-first loading for it, Wine searches as Windows
# does (by default it would take its builtin and hide the fault).
source "$(dirname "$0")/lib.sh"
own_prefix && own_display && game_folder || { fail "the prefix, the display and the game's folder"; finish; }
cp "$cross/planted/version.dll" "$game/"
export WINEDLLOVERRIDES="version=n,b;$WINEDLLOVERRIDES"

about_version() {  # the version the About box shows, within 10 s
  local shown
  for _ in $(seq 20); do
    shown="$(probe | sed -n 's/^  Static|\(1\.0\.0\.8\|N\\A\)$/\1/p' | head -1)"
    [ -n "$shown" ] && { echo "$shown"; return 0; }
    sleep 0.5
  done
  return 1
}

# Wine's own user32 imports version.dll (Windows' does not), so under Wine
# the planted DLL is loaded into any window program: the bare window tells.
cp "$cross/out/bench-bare-window.exe" "$game/"
(cd "$game" && timeout 20 wine bench-bare-window.exe >/dev/null 2>&1 &)
for _ in $(seq 40); do [ -e "$game/planted-version-loaded" ] && break; sleep 0.25; done
stop_game
wine_loads_it=0
[ -e "$game/planted-version-loaded" ] && wine_loads_it=1
rm -f "$game/planted-version-loaded" "$game/bench-bare-window.exe"

if start_game "$game/tarvel.exe" && find_board; then
  open_about
  version="$(about_version)"
  check "with a version.dll planted beside it, the About box shows 1.0.0.8 (shows '${version:-nothing}')" \
    test "$version" = 1.0.0.8
  if [ "$wine_loads_it" = 0 ]; then
    check "the version.dll planted beside the game is never loaded" test ! -e "$game/planted-version-loaded"
  else
    echo "SKIP the version.dll planted beside the game is never loaded: this Wine loads it into a bare window too"
  fi
else
  fail "tarvel.exe starts with a version.dll planted beside it"
fi
stop_game
finish
