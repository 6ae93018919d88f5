#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the version reader's fuzzer with clang into build-fuzz/ and runs it
# for SECONDS (default 300), starting from a few sound inputs. Findings land
# in build-fuzz/ as crash-*, leak-* or timeout-* files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
bash "$root/tools/install-deps.sh" --fuzz
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVEL_FUZZ=ON >/dev/null
cmake --build "$root/build-fuzz" --target fuzz_version_resource fuzz_version_seeds
corpus="$root/build-fuzz/fuzz-corpus"
mkdir -p "$corpus"
"$root/build-fuzz/tests/platform/fuzz_version_seeds" "$corpus"
exec "$root/build-fuzz/tests/platform/fuzz_version_resource" -max_total_time="$seconds" -max_len=8192 \
  -artifact_prefix="$root/build-fuzz/" "$corpus"
