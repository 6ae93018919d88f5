#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bash scripts/fuzz.sh TARGET [SECONDS]
# Builds one libFuzzer target with clang into build-fuzz/ (preset `fuzz`)
# and runs it for
# SECONDS (default 300) from its seed corpus:
#   version  the version reader: version blocks and ELF files
#   sitemap  the help window's contents and index as it fills them from
#            .hhc/.hhk text, within their bounds
#   chm      the help engine's reading of whole help files (libmspack included)
#   page     the help window's pages as it renders them: names, pictures,
#            bounds, links and the tooltips of their titles
#   picture  a help page's pictures through the page view's guard and decoder
# The run goes on past a finding; each one lands in build-fuzz/findings-TARGET/
# as crash-*, timeout-* or oom-*. Replay one with the target's executable,
# printed at the start, and the file's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:-}"
seconds="${2:-300}"
build="$root/build-fuzz"
case "$target" in
  version) executable="$build/tests/platform/fuzz_version_resource"; targets=(fuzz_version_resource fuzz_version_seeds) ;;
  sitemap) executable="$build/tests/helpengine/fuzz_sitemap"; targets=(fuzz_sitemap) ;;
  chm) executable="$build/tests/helpengine/fuzz_chm_file"; targets=(fuzz_chm_file fuzz_chm_seeds) ;;
  page) executable="$build/tests/helpengine/fuzz_help_page"; targets=(fuzz_help_page) ;;
  picture) executable="$build/tests/helpengine/fuzz_picture"; targets=(fuzz_picture) ;;
  *) echo "usage: $0 version|sitemap|chm|page|picture [SECONDS]" >&2; exit 2 ;;
esac
bash "$root/scripts/install-deps.sh" --fuzz

# libmspack's source, as Debian builds the library the engine links, so that
# the whole-file fuzzer sees inside it. apt fetches it with a list of its own
# (the system's lists are left alone) and checks it against the signed archive.
fetch_libmspack() {
  local source="$build/libmspack-source" apt="$build/apt-source"
  if [ -f "$source/mspack/chmd.c" ]; then return; fi
  local version codename
  version="$(dpkg-query -W -f='${source:Version}' libmspack-dev)"
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  echo "deb-src http://deb.debian.org/debian $codename main" >"$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${options[@]}" -qq update
  (cd "$apt" && apt-get "${options[@]}" -qq source --download-only "libmspack=$version")
  dpkg-source -x "$apt"/libmspack_*.dsc "$source" >/dev/null
}
libmspack_option=()
if [ "$target" = chm ]; then
  fetch_libmspack
  libmspack_option=(-DTARVEL_FUZZ_LIBMSPACK_SOURCE="$build/libmspack-source/mspack")
fi
(cd "$root" && cmake --preset fuzz "${libmspack_option[@]}" >/dev/null)
cmake --build "$build" --target "${targets[@]}"

corpus="$build/corpus-$target"
findings="$build/findings-$target"
mkdir -p "$corpus" "$findings"
options=(-max_len=8192)
case "$target" in
  version) "$build/tests/platform/fuzz_version_seeds" "$corpus" ;;
  sitemap)
    cp "$root/tests/helpengine/fuzz-seeds/sitemap/"* "$root/resources/help/"*.hh[ck] "$corpus/"
    # Up to half the bound on a sitemap's size (2 MiB): far past its bound on
    # entries (5000 of a few dozen bytes each), which is what costs.
    export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/leaks.supp:print_suppressions=0"
    options=(-max_len=1048576 -timeout=20 -rss_limit_mb=3072 -report_slow_units=3
             -dict="$root/tests/helpengine/fuzz-seeds/sitemap.dict") ;;
  chm)
    cp "$build/tests/helpengine/seeds/chm/"*.chm "$corpus/"
    options=(-max_len=65536 -rss_limit_mb=4096 -timeout=20) ;;
  page)
    cp "$root/tests/helpengine/fuzz-seeds/page/"* "$root/resources/help/"*.html "$corpus/"
    # The window's fonts: fontconfig keeps what it allocates for good.
    export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/leaks.supp:print_suppressions=0"
    # A page within its bounds lays out in about a second on an idle
    # machine; instrumented, it may take several times that.
    # A page up to its bound, and a picture or stylesheet after it.
    options=(-max_len=196608 -timeout=20 -rss_limit_mb=2048 -report_slow_units=3
             -dict="$root/tests/helpengine/fuzz-seeds/page.dict") ;;
  picture)
    cp "$root/tests/helpengine/fuzz-seeds/picture/"* "$corpus/"
    # A decode within the bounds takes well under a second uninstrumented.
    options=(-max_len=262144 -timeout=10 -rss_limit_mb=2048 -report_slow_units=2) ;;
esac
echo "fuzzing with $executable for $seconds s" >&2
cd "$findings"
# One child process at a time, restarted after a crash, a hang or running out
# of memory, so that the run lasts its time and keeps every finding.
exec "$executable" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$seconds" "${options[@]}" -artifact_prefix="$findings/" "$corpus"
