#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench-cleanup.sh: scripts/bench-windows.sh leaves nothing behind when Wine
# fails under it: no Xvfb running, no temporary folder. Run with stand-ins
# for Xvfb and Wine (every Wine command fails); Wine itself is not needed.
source "$(dirname "$0")/lib.sh"
stubs="$work/stubs"
mkdir -p "$stubs" "$work/tmp"
# Xvfb: tells its display on the descriptor it was given, writes its id, waits.
cat >"$stubs/Xvfb" <<STUB
#!/usr/bin/env bash
echo 99 >&3
echo \$\$ >"$work/xvfb.pid"
exec sleep 600
STUB
for tool in wine wineboot wineserver; do printf '#!/bin/sh\nexit 1\n' >"$stubs/$tool"; done
printf '#!/bin/sh\nexit 0\n' >"$stubs/cmake"
chmod +x "$stubs"/*

PATH="$stubs:$PATH" TMPDIR="$work/tmp" timeout 60 bash "$root/scripts/bench-windows.sh" >/dev/null 2>&1
code=$?
xvfb_gone() {
  local pid
  pid="$(cat "$work/xvfb.pid" 2>/dev/null)" || return 1
  for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill "$pid"  # the stand-in, so that the check itself leaves nothing
  return 1
}
check "the benchmark fails when Wine fails (exit $code)" test "$code" -ne 0 -a "$code" -ne 124
check "its Xvfb has gone" xvfb_gone
check "its temporary folder has gone" test -z "$(ls -A "$work/tmp")"
finish
