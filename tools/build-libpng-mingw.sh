#!/usr/bin/env bash
# Builds libpng (static) for one mingw-w64 target from a pinned version of Debian's source package, over the static
# zlib of Debian's libz-mingw-w64-dev: on Debian 12 the same libpng and zlib versions as the native build, so that a
# Windows program writes the same PNG bytes as the velquor tool. Usage: build-libpng-mingw.sh i686|x86_64 DEPS_DIR.
# Built once: a stamp file makes later calls return at once.
set -euo pipefail

arch=$1
deps=$2
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$deps/libpng-$arch
# The pinned source: Debian 12's libpng1.6, the same on every release that builds it.
version=1.6.39-2+deb12u5
dsc_sha256=7b86211030a34deb6b0a2cd7e1d9db0fe92443fd30cab537fb89b1e7f7c9f188
[ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$version" ] && exit 0

triple=$arch-w64-mingw32
zlib=/usr/$triple/lib/libz.a
[ -f "$zlib" ] || { echo "libpng: $zlib missing (libz-mingw-w64-dev; run tools/setup.sh)" >&2; exit 1; }

src=$(bash "$root/tools/fetch-debian-source.sh" libpng1.6 "$version" "$dsc_sha256" "$deps/src")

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
echo "$version" >"$prefix/.built"
