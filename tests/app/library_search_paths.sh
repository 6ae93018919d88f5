#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: library_search_paths.sh DIR...
# Every ELF file under the DIRs may name library folders only by absolute path
# or from $ORIGIN: the loader reads an empty or relative RPATH/RUNPATH entry
# against the working directory, where anyone can plant a library.
set -eu
checked=0
bad=0
for file in $(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -not -path '*/CMakeFiles/*'); do
    [ "$(head -c 4 "$file" | tail -c 3)" = "ELF" ] || continue
    checked=$((checked + 1))
    readelf -dW "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p' >"${TMPDIR:-/tmp}/search-paths.$$"
    # awk splits on every ':', so an empty entry (a doubled or outer ':') is a field too.
    if ! awk -F: -v file="$file" '{
            for (i = 1; i <= NF; ++i)
                if ($i !~ /^\// && $i !~ /^\$(ORIGIN|\{ORIGIN\})(\/|$)/) {
                    printf "FAIL: %s searches \"%s\" (RPATH/RUNPATH [%s])\n", file, $i, $0
                    failed = 1
                    exit
                }
        } END { exit failed }' "${TMPDIR:-/tmp}/search-paths.$$"; then
        bad=$((bad + 1))
    fi
done
rm -f "${TMPDIR:-/tmp}/search-paths.$$"
echo "ELF files checked: $checked, with a relative or empty library search path: $bad"
[ "$checked" -gt 0 ] && [ "$bad" -eq 0 ]
