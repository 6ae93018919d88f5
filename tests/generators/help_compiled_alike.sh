#!/bin/sh
# SPDX-License-Identifier: MIT
# usage: help_compiled_alike.sh CMAKE STAGE BUILT CHMCMD HELP_CHM COMPILE_HELP EPOCH
# Compiles the build's staged help project (STAGE) again, as the build does
# (COMPILE_HELP), in two folders of different names and depths, with address
# randomisation as the system has it and different environments, and checks
# that each gives the bytes of the build's own help.chm (BUILT): nothing in
# the file may depend on the folder, the environment or what memory held.
set -eu
cmake=$1 stage=$2 built=$3 chmcmd=$4 help_chm=$5 compile_help=$6 epoch=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compile() {  # compile FOLDER [VAR=VALUE...]: a copy of the stage compiled there
    folder=$1
    shift
    mkdir -p "$folder"
    cp -R "$stage/." "$folder/"
    rm -f "$folder/help.chm"
    env "$@" "$cmake" "-DCHMCMD=$chmcmd" "-DHELP_CHM=$help_chm" "-DEPOCH=$epoch" \
        "-DSTAGE=$folder" "-DOUTPUT=$folder.chm" -P "$compile_help" >/dev/null
}
padding=$(head -c 3000 /dev/zero | tr '\0' x)
compile "$work/first"
compile "$work/second/of/another/depth" TZ=Asia/Vladivostok LANG=C.UTF-8 TARVEL_PADDING="$padding"

differ=0
for copy in "$work/first.chm" "$work/second/of/another/depth.chm"; do
    if cmp "$built" "$copy"; then
        echo "same bytes as the build's help.chm: ${copy#"$work"/}"
    else
        echo "FAIL: ${copy#"$work"/} differs from the build's help.chm"
        differ=1
    fi
done
exit "$differ"
