#!/usr/bin/env bash
# Runs every test: builds the native and both Windows trees (installing what is missing), then one ctest run in the
# native tree, which covers the native tests, the x86_64 Windows test program under wine64 (with its own Xvfb) and
# checks of both plug-in modules and the i686 Windows test program under 32-bit Wine (tools/run-wine32.sh, through
# qemu-i386-static where the kernel runs no 32-bit programs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}

bash "$root/tools/build.sh"
cd "$build/native"
# VELQUOR_TEST_JOBS: how many tests run at once (the number of cores unless set).
ctest --output-on-failure -j "${VELQUOR_TEST_JOBS:-$(nproc)}" --timeout 1500
