#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: same_package_any_umask.sh BUILD_DIR
# Makes the Debian package from BUILD_DIR twice, under umask 022 and 002, in
# another time zone and folder the second time, and checks that the two are
# the same bytes: no mode, time or folder of the machine that made it in it;
# and that the archive's three members are rw-r--r--, as dpkg-deb writes them.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(umask 022 && TZ=UTC cpack --config "$build/CPackConfig.cmake" -B "$work/first" >/dev/null)
(umask 002 && TZ=Asia/Vladivostok cpack --config "$build/CPackConfig.cmake" -B "$work/second/of/another/depth" >/dev/null)
first=$(ls "$work"/first/tarvel_*.deb)
second=$(ls "$work"/second/of/another/depth/tarvel_*.deb)
modes=$(ar tv "$first" | cut -d' ' -f1 | sort -u)
if [ "$modes" != "rw-r--r--" ]; then
    echo "FAIL: the package's members are not all rw-r--r--"
    ar tv "$first"
    exit 1
fi
if cmp "$first" "$second"; then
    echo "the same package under umask 022 and 002: $(sha256sum <"$first" | cut -c1-16)"
else
    echo "FAIL: the package differs under umask 022 and 002"
    ar tv "$first"
    ar tv "$second"
    exit 1
fi
