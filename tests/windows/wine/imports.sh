#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# imports.sh EXE|PATH: what Windows loads for the program before its first
# line runs is a KnownDLL (always from System32) or, for comctl32, the
# side-by-side assembly its manifest names; any other DLL it imported would
# be looked for in the program's folder first. And its header says it is
# terminal-server aware. Read from the file; Wine is not needed.
source "$(dirname "$0")/lib.sh"
# EXE: a file of what is shipped, or a path.
case "$1" in
  /*) file="$1" ;;
  *) file="$win/$1" ;;
esac
# Windows 10 and 11 (HKLM\System\CurrentControlSet\Control\Session Manager\KnownDLLs),
# ntdll besides, which every process has first.
known_dlls=" advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll difxapi.dll gdi32.dll gdiplus.dll
  imagehlp.dll imm32.dll kernel32.dll msctf.dll msvcrt.dll normaliz.dll nsi.dll ntdll.dll ole32.dll
  oleaut32.dll psapi.dll rpcrt4.dll sechost.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll
  user32.dll wldap32.dll wow64.dll wow64win.dll ws2_32.dll "
imports_known_dlls_only() {
  local dll bad=0 imports
  imports="$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')"
  [ -n "$imports" ] || { echo "  no import table read from $file" >&2; return 1; }
  for dll in $imports; do
    dll="${dll,,}"
    [[ "$known_dlls" == *" $dll "* ]] && continue
    if [ "$dll" = comctl32.dll ] && manifest_names_common_controls; then continue; fi
    echo "  ${file##*/} imports $dll, which is no KnownDLL" >&2
    bad=1
  done
  return $bad
}
manifest_names_common_controls() {
  strings -n 8 "$file" | grep -q 'name="Microsoft.Windows.Common-Controls"'
}
terminal_server_aware() {
  local flags
  flags="$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^DllCharacteristics\s*//p')"
  [ -n "$flags" ] && (((0x$flags & 0x8000) != 0))
}
check "${file##*/} imports only KnownDLLs (comctl32 through its manifest)" imports_known_dlls_only "$1"
check "${file##*/} is terminal-server aware" terminal_server_aware
finish
