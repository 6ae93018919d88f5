#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# imports.sh EXE: the program loads only Windows' own DLLs (no MinGW runtime
# beside it). Read from its import table; Wine is not needed.
source "$(dirname "$0")/lib.sh"
only_system_dlls() {
  local file="$1" dll bad=0
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    case "${dll,,}" in
      kernel32.dll | user32.dll | gdi32.dll | shell32.dll | comctl32.dll | version.dll | msvcrt.dll | advapi32.dll) ;;
      *) echo "  $file needs $dll" >&2; bad=1 ;;
    esac
  done
  return $bad
}
check "$1 loads only Windows system DLLs" only_system_dlls "$win/$1"
finish
