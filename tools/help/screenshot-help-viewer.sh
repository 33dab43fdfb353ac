#!/usr/bin/env bash
# Opens the manual from the dialog's Help button under wine64, as a user would, and saves the screen with Wine's HTML
# Help viewer on it (docs/images/help-viewer-wine.png). Needs the Windows build (tools/build.sh).
# Usage: tools/help/screenshot-help-viewer.sh [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
out=$(realpath -m "${1:-$root/docs/images/help-viewer-wine.png}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A copy of the module in a folder of its own: opening help extracts the manual beside it.
cp "$build/win64/host/Velquor.8bf" .
"$build/native/cli/velquor" sample picture.png --size 800x520
bash "$root/tools/run-wine.sh" "$build/win64/tools/test_host/velquor-host.exe" picture.png --module Velquor.8bf \
  --command 1500:215 --screen-shot 9000:help.png --cancel-after 10000 --timeout 60000 >log.txt || true
[ -s help.png ] || { cat log.txt >&2; echo "no screenshot" >&2; exit 1; }
cp help.png "$out"
echo "$out"
