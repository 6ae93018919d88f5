#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: installed_package.sh BUILD_DIR FORTIFIED(0|1)
# Builds the Debian package from BUILD_DIR, unpacks it into a scratch root and
# checks the installed layout: the game in its own folder with what it looks
# for beside itself, games/tarvel leading there, the desktop files valid, the
# icons at their sizes, the manual pages, lintian's verdict (no error and no
# warning), and the installed game starting (offscreen).
set -eu
build=$1
fortified=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(ls "$work"/package/tarvel_*.deb)
echo "package: $(basename "$deb")"
(cd "$work/package" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS missing or wrong beside the package"
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"

# Its dependencies were read off the binaries, not typed.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
echo "$depends" | grep -q 'libqt6widgets6' || fail "Qt Widgets missing from Depends"
echo "$depends" | grep -q 'fonts-dejavu-core' && echo "$depends" | grep -q 'fonts-liberation' ||
    fail "the About box's fonts missing from Depends"

app="$usr/lib/games/tarvel"
[ -x "$app/tarvel" ] || fail "lib/games/tarvel/tarvel missing"
# Stripped for the package, it still carries its version block.
readelf -SW "$app/tarvel" | grep -q ' \.tarvel\.version ' || fail "the version section was stripped"
[ "$(readlink "$usr/games/tarvel")" = "../lib/games/tarvel/tarvel" ] || fail "games/tarvel does not lead to lib/games/tarvel/tarvel"
[ -x "$usr/games/tarvel-deal" ] || fail "games/tarvel-deal missing"
[ -x "$usr/games/tarvel-solve" ] || fail "games/tarvel-solve missing"
[ ! -e "$usr/bin" ] || fail "a program in /usr/bin: a game's belong in /usr/games"
for extra in $TARVEL_BESIDE_THE_GAME; do
    [ -s "$app/$extra" ] || fail "lib/games/tarvel/$extra missing"
done

sh "$(dirname "$0")/../app/library_search_paths.sh" "$usr" || fail "an installed file searches a relative folder for libraries"
# Stripped for the package, the binaries keep their hardening.
sh "$(dirname "$0")/../app/hardened_binaries.sh" --fortify="$fortified" "$usr" || fail "an installed binary is not hardened"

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

# Each program's manual page, in English and in Russian, as man shows it,
# with no complaint from groff (lintian's own test of a page).
for page in tarvel tarvel-deal tarvel-solve; do
    for folder in man6 ru/man6; do
        file="$usr/share/man/$folder/$page.6.gz"
        [ -s "$file" ] || fail "share/man/$folder/$page.6.gz missing"
        LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" \
            >/dev/null 2>"$work/man.txt" || fail "man cannot show $folder/$page"
        [ ! -s "$work/man.txt" ] || { cat "$work/man.txt"; fail "groff complains about $folder/$page"; }
    done
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man6/tarvel-solve.6.gz" 2>/dev/null | grep -q 'EXIT STATUS' ||
    fail "tarvel-solve(6) has no EXIT STATUS"

# Lintian, with the pedantic and informational tags shown: any error or
# warning fails; what the pedantic ones say is answered in docs/packaging.md.
lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
if grep -Eq '^[EW]: ' "$work/lintian.txt"; then
    fail "lintian reports errors or warnings"
fi

# The installed game starts from games/tarvel and stays up, offscreen.
QT_QPA_PLATFORM=offscreen "$usr/games/tarvel" >"$work/out.txt" 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$work/out.txt"; fail "the installed game did not stay up"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "installed layout checked"
