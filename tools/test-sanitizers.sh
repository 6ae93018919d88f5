#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tarvel with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs every test there, leak detection on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  ${TARVEL_WARNINGS_AS_ERRORS:+-DCMAKE_COMPILE_WARNING_AS_ERROR="$TARVEL_WARNINGS_AS_ERRORS"} >/dev/null
cmake --build "$root/build-sanitize" --parallel
export QT_QPA_PLATFORM=offscreen
# intercept_strndup=0: libxkbcommon-x11 hands strndup a length past its
# buffer when Qt opens an X display; the read is the library's, not ours.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:intercept_strndup=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks inside the system's own libraries (font and display set-up that lives
# for the whole process) are theirs, not ours.
export LSAN_OPTIONS="suppressions=$root/tools/sanitizers/leaks.supp:print_suppressions=0"
ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel 2 "$@"
