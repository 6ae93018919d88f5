#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tarvel with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (preset `sanitize`, warnings as errors) and runs every test
# there, leak detection on. Arguments go to ctest.
#
# The test preset sets the checkers' options: intercept_strndup=0, because
# libxkbcommon-x11 hands strndup a length past its buffer when Qt opens an X
# display (the read is the library's, not ours); and leaks inside the
# system's own libraries (font and display set-up that lives for the whole
# process) are suppressed by scripts/sanitizers/leaks.supp.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/configure.sh" sanitize
cd "$root"
ctest --preset sanitize "$@"
