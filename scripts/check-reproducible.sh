#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bash scripts/check-reproducible.sh [COMMIT]
# Builds one commit (default HEAD) twice from scratch, in two folders of
# different names and depths, the second a day later (faketime), in another
# time zone and with another umask, without ccache, and compares what is
# published: the Debian package and the Windows programs, help.chm, the
# installer and the zip, with their SHA256SUMS. Names each file that differs
# and, with diffoscope, where. Exit code 0 when every file is the same.
# Takes two full builds' time (see docs/packaging.md); not part of the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$root" rev-parse "${1:-HEAD}")"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-deps.sh" --windows
bash "$root/scripts/install-deps.sh" --reproducible
command -v diffoscope >/dev/null || echo "diffoscope missing: differing files are named, not explained" >&2

work="$(mktemp -d /tmp/tarvel-reproducible.XXXXXX)"
trap 'rm -rf "$work"' EXIT
started=$(date +%s)

# build FOLDER [WRAPPER...]: a fresh clone of the commit in FOLDER, built with
# no cache, the published files copied to FOLDER/out.
build() {
  local folder="$1"
  shift
  mkdir -p "$folder"
  git clone -q --no-hardlinks "$root" "$folder/src"
  git -C "$folder/src" checkout -q --detach "$commit"
  (
    cd "$folder/src"
    unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER CCACHE_BASEDIR
    export CCACHE_DISABLE=1
    "$@" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
    "$@" cmake --build build >/dev/null
    (cd build && "$@" cpack >/dev/null)
    "$@" bash scripts/build-windows.sh >/dev/null
  )
  mkdir -p "$folder/out/package" "$folder/out/windows"
  cp "$folder"/src/build/tarvel_*.deb "$folder/src/build/SHA256SUMS" "$folder/out/package/"
  local version
  version="$(sed -n 's/^project(Tarvel VERSION \([0-9.]*\).*/\1/p' "$folder/src/CMakeLists.txt")"
  for file in tarvel.exe tarvel-deal.exe tarvel-solve.exe help.chm "tarvel-$version-setup.exe" \
    "tarvel-$version-windows-x64.zip" SHA256SUMS; do
    cp "$folder/src/build-windows/$file" "$folder/out/windows/"
  done
}

echo "building $commit in $work/first"
(umask 022 && export TZ=UTC && build "$work/first")
echo "building it again in $work/second/of/another/depth, a day later"
# faketime moves the clock only: NO_FAKE_STAT leaves the times that files
# carry as they are, as a build a day later would find them (by default it
# shifts those too, and a file stamped SOURCE_DATE_EPOCH would read a day
# later to the installer's compiler, which keeps each file's date).
(umask 002 && export TZ=Asia/Vladivostok && build "$work/second/of/another/depth" env NO_FAKE_STAT=1 faketime -f +1d)

differ=0
reports=""
cd "$work/first/out"
for file in $(find . -type f | sort); do
  other="$work/second/of/another/depth/out/$file"
  if cmp -s "$file" "$other"; then
    echo "same      $file  $(sha256sum <"$file" | cut -c1-16)"
  else
    differ=$((differ + 1))
    echo "DIFFERENT $file"
    if command -v diffoscope >/dev/null; then
      # The whole report kept, its first lines shown.
      [ -n "$reports" ] || reports="$(mktemp -d /tmp/tarvel-reproducible-reports.XXXXXX)"
      report="$reports/$(echo "${file#./}" | tr / _).txt"
      diffoscope --text "$report" "$file" "$other" >/dev/null 2>&1 || true
      head -n 40 "$report" | sed 's/^/    /'
      echo "    (the whole report: $report)"
    else
      cmp -l "$file" "$other" | head -n 5 | sed 's/^/    byte, first, second: /' || true
    fi
  fi
done
echo "$differ file(s) differ; $(($(date +%s) - started)) s for both builds and the comparison"
[ "$differ" -eq 0 ]
