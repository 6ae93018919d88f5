#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows programs into build-windows/: tarvel.exe, help.chm,
# tarvel-deal.exe, tarvel-solve.exe, the installer and the portable zip, and
# their SHA256SUMS.
# Installs what it needs, builds the generators natively (in build/, or in
# TARVEL_HOST_BUILD) and cross-compiles with MinGW-w64.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-windows"
host="${TARVEL_HOST_BUILD:-$root/build}"
cross="$out/cross"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-deps.sh" --windows

version="$(sed -n 's/^project(Tarvel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 1; }

# The generators, natively: card art and icon, version block, help.chm; and
# the layout table the Windows checks and benchmark read.
if [ ! -f "$host/CMakeCache.txt" ]; then
  if [ "$host" = "$root/build" ]; then
    (cd "$root" && cmake --preset default >/dev/null)
  else
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
fi
cmake --build "$host" --parallel --target tarvel-cardart tarvel-versionblock tarvel-help-file tarvel-layout
help_file="$host/src/app/help.chm"

# The `windows` preset, into build-windows/cross; the generators' paths are
# the preset's own unless the native build is elsewhere.
(cd "$root" && cmake --preset windows \
  -DTARVEL_HOST_CARDART="$host/generators/cardart/tarvel-cardart" \
  -DTARVEL_HOST_VERSIONBLOCK="$host/generators/versionblock/tarvel-versionblock" \
  -DTARVEL_HELP_FILE="$help_file" \
  ${TARVEL_WARNINGS_AS_ERRORS:+-DCMAKE_COMPILE_WARNING_AS_ERROR="$TARVEL_WARNINGS_AS_ERRORS"} >/dev/null &&
  cmake --build --preset windows --parallel)
for file in tarvel.exe help.chm tarvel-deal.exe tarvel-solve.exe; do
  cp -f "$cross/out/$file" "$out/$file"
done
cp -f "$cross/src/win32/art/tarvel.ico" "$out/tarvel.ico"

# Every time stamp the installer and the zip carry is SOURCE_DATE_EPOCH (the
# last commit's time when it is not set): NSIS keeps each file's date and zip
# each member's, so two builds of one commit give the same bytes.
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || true)}"
if [ -n "$epoch" ]; then
  touch -h -d "@$epoch" "$out"/tarvel.exe "$out"/help.chm "$out"/tarvel-deal.exe "$out"/tarvel-solve.exe "$out"/tarvel.ico
fi

# The installer, with the size it takes on disk in kilobytes.
size_kb=$(( ($(stat -c %s "$out/tarvel.exe") + $(stat -c %s "$out/help.chm") + 1023) / 1024 ))
publisher="$(sed -n 's/^TARVEL_AUTHOR:STRING=//p' "$host/CMakeCache.txt")"
installer() {  # installer OUTFILE DEFINE...: makensis on tarvel.nsi
  local outfile="$1"
  shift
  makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DPUBLISHER="$publisher" \
    -DWEB_SITE="http://$(sed -n 's/^TARVEL_WEB_HOST:STRING=//p' "$host/CMakeCache.txt")" \
    -DSOURCE="$out" -DSIZE_KB="$size_kb" -DOUTFILE="$outfile" "$@" \
    "$root/packaging/windows/tarvel.nsi"
}
# The uninstaller NSIS writes, taken out of a first run; then the installer
# that ships it as uninstall-core.exe with uninstall.exe, which waits for it.
stage="$cross/uninstaller"
rm -rf "$stage" && mkdir -p "$stage"
installer "$stage/unused-setup.exe" -DEXPORT_UNINSTALLER="$stage/uninstall-core.exe"
cp -f "$cross/out/uninstall.exe" "$stage/uninstall.exe"
if [ -n "$epoch" ]; then
  touch -h -d "@$epoch" "$stage/uninstall-core.exe" "$stage/uninstall.exe"
fi
installer "$out/tarvel-$version-setup.exe" -DUNINSTALL_CORE="$stage/uninstall-core.exe" \
  -DUNINSTALL_STUB="$stage/uninstall.exe"

# The zip: the game and its help, playable from any folder.
# The members in this order, their times read in UTC (zip writes local time).
rm -f "$out/tarvel-$version-windows-x64.zip"
# zip keeps each member's mode too: fixed here, not left to the umask.
chmod 755 "$out/tarvel.exe"
chmod 644 "$out/help.chm"
(cd "$out" && TZ=UTC zip -q -X "tarvel-$version-windows-x64.zip" tarvel.exe help.chm)

# The checksums, published beside the files.
(cd "$out" && sha256sum tarvel.exe tarvel-deal.exe tarvel-solve.exe help.chm \
  "tarvel-$version-setup.exe" "tarvel-$version-windows-x64.zip" >SHA256SUMS)
echo "Windows build in $out:"
ls -l "$out"/tarvel.exe "$out"/help.chm "$out"/tarvel-deal.exe "$out"/tarvel-solve.exe \
  "$out/tarvel-$version-setup.exe" "$out/tarvel-$version-windows-x64.zip" "$out/SHA256SUMS"
