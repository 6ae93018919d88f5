#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what tools/bench.sh needs beyond building and testing: the Damage
# extension's headers for seeing a window's first paint, /usr/bin/time and
# valgrind. Does nothing when they are all present; uses sudo when not root.
set -euo pipefail

packages=(libxdamage-dev time valgrind)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
