#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: hardened_binaries.sh [--fortify=0|1] [--skip NAME]... DIR_OR_FILE...
# Reads the hardening back from every executable and library found (ELF, and
# Windows PE files cross-built for the installer):
#   ELF: PIE (executables), full RELRO (GNU_RELRO and bind-now), a stack that
#        is not executable, the stack protector's __stack_chk_fail, and with
#        --fortify=1 a __*_chk function wherever a call _FORTIFY_SOURCE can
#        check is made (as lintian's hardening-no-fortify-functions reads it:
#        a call proven safe when compiled stays unchecked, so a program whose
#        every such call is, fails it though built with the flag: give it only
#        programs where that is not so), and where the file carries GCC's
#        debug information, -fstack-protector-strong, -fstack-clash-protection
#        and -fcf-protection on every unit it was compiled from;
#   PE:  DllCharacteristics DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT, a
#        relocation section so that the base can move, and libssp's stack
#        guard (and with --fortify=1 its _FORTIFY_SOURCE checks) linked in.
set -eu
export LC_ALL=C  # one collation for sort and comm
fortify=0
skip=" "
while [ $# -gt 0 ]; do
    case "$1" in
        --fortify=*) fortify=${1#--fortify=} ;;
        --skip) skip="$skip$2 " && shift ;;
        *) break ;;
    esac
    shift
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The calls _FORTIFY_SOURCE can check, as lintian lists them; without
# lintian, every function glibc has a checked variant of (__memcpy_chk gives
# memcpy) but the mem* family, which C++ code calls with sizes no compiler
# can know.
functions=/usr/share/lintian/data/binaries/hardened-functions
if [ -r "$functions" ]; then
    sed -n 's/^[[:space:]]*\([a-z0-9_]\{1,\}\)[[:space:]]*$/\1/p' "$functions" | sort -u >"$tmp/fortifiable"
else
    libc=$(${CC:-cc} -print-file-name=libc.so.6)
    readelf --dyn-syms -W "$libc" |
        awk '$8 ~ /^__[a-z0-9_]+_chk(@|$)/ { sub(/@.*/, "", $8); n = $8; sub(/^__/, "", n); sub(/_chk$/, "", n); print n }' |
        grep -Ev '^(memcpy|memmove|memset|wmemcpy|wmemmove|wmemset)$' | sort -u >"$tmp/fortifiable"
fi

checked=0
bad=0
fault() {
    echo "FAIL: $1: $2"
    failed=1
}

check_elf() {
    file=$1
    readelf -lW "$file" >"$tmp/segments"
    readelf -dW "$file" >"$tmp/dynamic"
    # Undefined dynamic symbols: what the file takes from the libraries.
    readelf --dyn-syms -W "$file" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' | sort -u >"$tmp/imports"
    readelf -hW "$file" | grep -q 'Type:.*DYN' || fault "$file" "not position-independent (ELF type is not DYN)"
    if grep -q 'INTERP' "$tmp/segments"; then
        grep -q '(FLAGS_1).*PIE' "$tmp/dynamic" || fault "$file" "an executable without the PIE flag"
    fi
    grep -q 'GNU_RELRO' "$tmp/segments" || fault "$file" "no GNU_RELRO segment"
    grep -Eq '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' "$tmp/dynamic" ||
        fault "$file" "lazy binding: relocations stay writable (no BIND_NOW)"
    grep 'GNU_STACK' "$tmp/segments" | grep -q 'RWE' && fault "$file" "executable stack"
    grep -qx '__stack_chk_fail' "$tmp/imports" || fault "$file" "no stack protector (__stack_chk_fail not used)"
    # GCC writes the options a unit was compiled with into its debug
    # information (-grecord-gcc-switches, on by default).
    if readelf -SW "$file" | grep -q ' \.debug_str '; then
        # Our units only (C++20): a sanitized program also links objects of
        # GCC's own sanitizer runtime (C++14), built without these flags.
        readelf -p .debug_str "$file" 2>/dev/null | grep -o 'GNU C++20 .*' | sort -u >"$tmp/producers"
        for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
            if grep -v -- "$flag" "$tmp/producers" | grep -q .; then
                fault "$file" "a unit compiled without $flag: $(grep -v -- "$flag" "$tmp/producers" | head -1)"
            fi
        done
    fi
    if [ "$fortify" = 1 ]; then
        plain=$(comm -12 "$tmp/imports" "$tmp/fortifiable" | head -3 | tr '\n' ' ')
        if [ -n "$plain" ] && ! grep -Eq '^__[a-z0-9_]+_chk$' "$tmp/imports"; then
            fault "$file" "not fortified: calls ${plain}and no __*_chk function"
        fi
    fi
}

check_pe() {
    file=$1
    characteristics=$(x86_64-w64-mingw32-objdump -p "$file" | awk '$1 == "DllCharacteristics" { print $2 }')
    for flag in 0x40:DYNAMIC_BASE 0x20:HIGH_ENTROPY_VA 0x100:NX_COMPAT; do
        [ $((0x${characteristics:-0} & ${flag%%:*})) -ne 0 ] || fault "$file" "DllCharacteristics without ${flag#*:}"
    done
    x86_64-w64-mingw32-objdump -h "$file" | grep -q ' \.reloc ' ||
        fault "$file" "no .reloc section: the image cannot be moved"
    # Linked statically and stripped, libssp shows by the messages of its
    # stack guard and of the _FORTIFY_SOURCE checks.
    grep -aq 'stack smashing detected' "$file" || fault "$file" "no stack protector (libssp's guard not linked)"
    if [ "$fortify" = 1 ]; then
        grep -aq 'buffer overflow detected' "$file" || fault "$file" "not fortified (libssp's __chk_fail not linked)"
    fi
}

for file in $(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' -o -name '*.exe' -o -name '*.dll' -o -name '*.ocx' \) \
        -not -path '*/CMakeFiles/*' | sort); do
    case "$skip" in *" ${file##*/} "*) continue ;; esac
    magic=$(head -c 4 "$file" | od -An -c | tr -d ' ')
    failed=0
    case "$magic" in
        177ELF*) check_elf "$file" ;;
        MZ*) check_pe "$file" ;;
        *) continue ;;
    esac
    checked=$((checked + 1))
    bad=$((bad + failed))
done
echo "executables and libraries checked: $checked, not hardened: $bad"
[ "$checked" -gt 0 ] && [ "$bad" -eq 0 ]
