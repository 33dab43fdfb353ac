#!/usr/bin/env bash
# Builds libjpeg-turbo (its libjpeg 6b interface, static) for one mingw-w64 target from Debian's source package.
# Usage: build-libjpeg-mingw.sh TRIPLE|i686|x86_64 DEPS_DIR. Built once: a stamp file makes later calls return at once.
set -euo pipefail

arch=$1
deps=$2
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$deps/libjpeg-$arch
[ -f "$prefix/.built" ] && exit 0

src_parent=$deps/src
mkdir -p "$src_parent"
src=$(find "$src_parent" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
if [ -z "$src" ]; then
  echo "libjpeg: fetching Debian's libjpeg-turbo source" >&2
  (cd "$src_parent" && apt-get source -qq libjpeg-turbo >"$src_parent/libjpeg-source.log" 2>&1) || {
    tail -n 20 "$src_parent/libjpeg-source.log" >&2
    echo "libjpeg: 'apt-get source libjpeg-turbo' failed (is a deb-src entry configured? run tools/setup.sh)" >&2
    exit 1
  }
  src=$(find "$src_parent" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
fi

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
touch "$prefix/.built"
