#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page beside an empty canvas page in one headless Chromium: bytes
# transferred, time to the first board paint, memory (bench/web/measure.py).
# Builds the site first (scripts/build-web.sh) unless TARVEL_SKIP_BUILD=1.
# TARVEL_BENCH_RUNS (default 15) loads of each. Not part of the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${TARVEL_SKIP_BUILD:-0}" != 1 ]; then
  bash "$root/scripts/build-web.sh" >/dev/null
fi
/usr/bin/python3 "$root/bench/web/measure.py" "$root/build-web" "${TARVEL_BENCH_RUNS:-15}"
