#!/usr/bin/env bash
# Builds everything: the native tree (core, velquor tool, generators, tests, benchmarks) in build/native, then the
# two Windows trees (plug-in module, Windows test program and test host) in build/win64 and build/win32.
# Installs what is missing first. Usage: tools/build.sh [native]   (native: skip the Windows builds)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
jobs=$(nproc)

bash "$root/tools/setup.sh"

configure() {  # folder, extra cmake arguments...
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log" >&2; exit 1; }
}

echo "== native build ($build/native)" >&2
mkdir -p "$build"
configure "$build/native" -DVELQUOR_WIN64_DIR="$build/win64" -DVELQUOR_WIN32_DIR="$build/win32"
cmake --build "$build/native" -j "$jobs"

[ "${1:-}" = native ] && exit 0

for arch in x86_64 i686; do
  dir=$build/win64
  [ $arch = i686 ] && dir=$build/win32
  echo "== Windows $arch build ($dir)" >&2
  bash "$root/tools/build-libjpeg-mingw.sh" $arch "$build/deps"
  bash "$root/tools/build-libpng-mingw.sh" $arch "$build/deps"
  configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-mingw.cmake" \
    -DVELQUOR_JPEG_PREFIX="$build/deps/libjpeg-$arch" -DVELQUOR_PNG_PREFIX="$build/deps/libpng-$arch" \
    -DVELQUOR_GENERATED_DIR="$build/native/generated"
  cmake --build "$dir" -j "$jobs"
done
