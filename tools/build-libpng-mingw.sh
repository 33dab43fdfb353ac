#!/usr/bin/env bash
# Builds libpng (static) for one mingw-w64 target from Debian's source package, over the static zlib of Debian's
# libz-mingw-w64-dev: the same libpng and zlib versions as the native build, so that a Windows program writes the
# same PNG bytes as the velquor tool. Usage: build-libpng-mingw.sh i686|x86_64 DEPS_DIR.
# Built once: a stamp file makes later calls return at once.
set -euo pipefail

arch=$1
deps=$2
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$deps/libpng-$arch
[ -f "$prefix/.built" ] && exit 0

triple=$arch-w64-mingw32
zlib=/usr/$triple/lib/libz.a
[ -f "$zlib" ] || { echo "libpng: $zlib missing (libz-mingw-w64-dev; run tools/setup.sh)" >&2; exit 1; }

src_parent=$deps/src
mkdir -p "$src_parent"
src=$(find "$src_parent" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
if [ -z "$src" ]; then
  echo "libpng: fetching Debian's libpng1.6 source" >&2
  # The newest version first; a mirror that lacks its source (the security archive at times) gets an older one of
  # the same upstream release.
  fetched=0
  for version in "" $(apt-cache showsrc libpng1.6 2>/dev/null | sed -n 's/^Version: //p' | sort -rV); do
    if (cd "$src_parent" && apt-get source -qq "libpng1.6${version:+=$version}" >"$src_parent/libpng-source.log" 2>&1); then
      fetched=1
      break
    fi
  done
  [ $fetched -eq 1 ] || {
    tail -n 20 "$src_parent/libpng-source.log" >&2
    echo "libpng: 'apt-get source libpng1.6' failed (is a deb-src entry configured? run tools/setup.sh)" >&2
    exit 1
  }
  src=$(find "$src_parent" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
fi

echo "libpng: building for $arch" >&2
work=$deps/libpng-build-$arch
rm -rf "$work"
cmake -S "$src" -B "$work" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-mingw.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DZLIB_LIBRARY="$zlib" -DZLIB_INCLUDE_DIR="/usr/$triple/include" >"$work.log" 2>&1 ||
  { tail -30 "$work.log" >&2; exit 1; }
cmake --build "$work" --target install >>"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
[ -f "$prefix/lib/libpng.a" ] || cp "$prefix"/lib/libpng16*.a "$prefix/lib/libpng.a"
rm -rf "$work"
touch "$prefix/.built"
