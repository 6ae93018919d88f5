#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: same_package_any_umask.sh BUILD_DIR
# Makes the Debian package from BUILD_DIR twice, under umask 022 and 002, in
# another time zone and folder the second time, and checks that the two are
# the same bytes: no mode, time or folder of the machine that made it in it;
# and that in each, the archive's three members are rw-r--r--, as dpkg-deb
# writes them, and inside, every folder and program is rwxr-xr-x and every
# other file rw-r--r-- (a shared library too, as Debian has it).
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(umask 022 && TZ=UTC cpack --config "$build/CPackConfig.cmake" -B "$work/first" >/dev/null)
(umask 002 && TZ=Asia/Vladivostok cpack --config "$build/CPackConfig.cmake" -B "$work/second/of/another/depth" >/dev/null)
first=$(ls "$work"/first/tarvel_*.deb)
second=$(ls "$work"/second/of/another/depth/tarvel_*.deb)
# modes_fault DEB: names each member of DEB, or file in it, whose mode is not
# its kind's; prints nothing when all are.
modes_fault() {
    ar tv "$1" | awk '$1 != "rw-r--r--" {print "  member " $NF ": " $1}'
    rm -rf "$work/unpacked" && mkdir "$work/unpacked"
    dpkg-deb --fsys-tarfile "$1" | tar -xf - -C "$work/unpacked"
    dpkg-deb --fsys-tarfile "$1" | tar -tvf - | while read -r mode _ _ _ _ path _; do
        case "$mode" in
            d*) want=drwxr-xr-x ;;
            l*) continue ;;
            -*)
                # A program: an ELF file that is no shared library.
                want=-rw-r--r--
                case "$path" in
                    *.so | *.so.*) ;;
                    *) [ "$(head -c 4 "$work/unpacked/$path" | od -An -c | tr -d ' ')" = "177ELF" ] && want=-rwxr-xr-x ;;
                esac
                ;;
            *) want="a folder, a link or a file" ;;
        esac
        [ "$mode" = "$want" ] || echo "  $path: $mode, not $want"
    done
}
for deb in "$first" "$second"; do
    faults=$(modes_fault "$deb")
    if [ -n "$faults" ]; then
        echo "FAIL: modes in the package made under umask $( [ "$deb" = "$first" ] && echo 022 || echo 002):"
        echo "$faults"
        exit 1
    fi
done
echo "modes: members rw-r--r--, $(dpkg-deb -c "$first" | grep -c '^-rwxr-xr-x') programs rwxr-xr-x, $(dpkg-deb -c "$first" | grep -c '^-rw-r--r--') files rw-r--r--, under either umask"
if cmp "$first" "$second"; then
    echo "the same package under umask 022 and 002: $(sha256sum <"$first" | cut -c1-16)"
else
    echo "FAIL: the package differs under umask 022 and 002"
    ar tv "$first"
    ar tv "$second"
    exit 1
fi
