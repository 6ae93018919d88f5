#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: installed_package.sh BUILD_DIR
# Builds the Debian package from BUILD_DIR, unpacks it into a scratch root and
# checks the installed layout: the game in its own folder with what it looks
# for beside itself, bin/tarvel leading there, the desktop files valid, the
# icons at their sizes, and the installed game starting (offscreen).
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(ls "$work"/package/tarvel_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"

# Its dependencies were read off the binaries, not typed.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
echo "$depends" | grep -q 'libqt6widgets6' || fail "Qt Widgets missing from Depends"
echo "$depends" | grep -q 'fonts-dejavu-core' && echo "$depends" | grep -q 'fonts-liberation' ||
    fail "the About box's fonts missing from Depends"

app="$usr/lib/tarvel"
[ -x "$app/tarvel" ] || fail "lib/tarvel/tarvel missing"
# Stripped for the package, it still carries its version block.
readelf -SW "$app/tarvel" | grep -q ' \.tarvel\.version ' || fail "the version section was stripped"
[ "$(readlink "$usr/bin/tarvel")" = "../lib/tarvel/tarvel" ] || fail "bin/tarvel does not lead to lib/tarvel/tarvel"
[ -x "$usr/bin/tarvel-deal" ] || fail "bin/tarvel-deal missing"
[ -x "$usr/bin/tarvel-solve" ] || fail "bin/tarvel-solve missing"
[ -s "$usr/share/doc/tarvel/copyright" ] || fail "copyright missing"
for extra in $TARVEL_BESIDE_THE_GAME; do
    [ -s "$app/$extra" ] || fail "lib/tarvel/$extra missing"
done

sh "$(dirname "$0")/../app/library_search_paths.sh" "$usr" || fail "an installed file searches a relative folder for libraries"

desktop-file-validate "$usr/share/applications/tarvel.desktop" || fail "desktop entry rejected"
grep -qx 'Exec=tarvel' "$usr/share/applications/tarvel.desktop" || fail "desktop entry does not start tarvel"
appstreamcli validate --no-net --pedantic "$usr"/share/metainfo/*.metainfo.xml >"$work/appstream.txt" 2>&1 ||
    { cat "$work/appstream.txt"; fail "metainfo rejected"; }

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 32 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/tarvel.png"
    [ -s "$icon" ] || fail "icon $size missing"
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "icon $size is $dims"
done

# The installed game starts from bin/tarvel and stays up, offscreen.
QT_QPA_PLATFORM=offscreen "$usr/bin/tarvel" >"$work/out.txt" 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$work/out.txt"; fail "the installed game did not stay up"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "installed layout checked"
