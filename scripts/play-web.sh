#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Serves build-web/ (scripts/build-web.sh writes it) on 127.0.0.1 and prints
# the address to open (serve.py's first line). PORT picks the port (8000 by default); Ctrl+C stops.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$root/build-web"
[ -f "$site/index.html" ] || { echo "no site in $site: run scripts/build-web.sh first" >&2; exit 1; }
port="${PORT:-8000}"
exec python3 "$root/tests/web/serve.py" "$site" "$port"
