#!/usr/bin/env bash
# Builds libjpeg-turbo (its libjpeg 6b interface, static) for one mingw-w64 target from a pinned version of Debian's source package.
# Usage: build-libjpeg-mingw.sh TRIPLE|i686|x86_64 DEPS_DIR. Built once: a stamp file makes later calls return at once.
set -euo pipefail

arch=$1
deps=$2
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$deps/libjpeg-$arch
# The pinned source: Debian 12's libjpeg-turbo, the same on every release that builds it.
version=1:2.1.5-2
dsc_sha256=d718ead0dfbcbc8523665c02a7f7152e31039ded641d022868722623bb3b486d
[ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$version" ] && exit 0

src=$(bash "$root/tools/fetch-debian-source.sh" libjpeg-turbo "$version" "$dsc_sha256" "$deps/src")

echo "libjpeg: building for $arch" >&2
work=$deps/libjpeg-build-$arch
rm -rf "$work"
cmake -S "$src" -B "$work" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-mingw.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_SIMD=ON \
  -DCMAKE_ASM_NASM_COMPILER=nasm >"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
cmake --build "$work" --target install >>"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
rm -rf "$work"
echo "$version" >"$prefix/.built"
