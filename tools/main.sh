#!/usr/bin/env bash
# The main job: builds everything (installing what is missing) and shows what was built; when the demo script is
# present it renders the sample pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}

bash "$root/tools/build.sh"
if [ -x "$root/tools/demo.sh" ]; then
  bash "$root/tools/demo.sh" "$build/native"
fi
cat <<INFO

Built:
  $build/native/cli/velquor               the command-line tool (velquor help)
  $build/win32/host/Velquor.8bf            the plug-in module, 32-bit Windows
  $build/win64/host/Velquor.8bf            the plug-in module, 64-bit Windows
  $build/win64/tests/velquor_wintests.exe  the Windows test program (run under wine64 by tools/test.sh)
INFO
