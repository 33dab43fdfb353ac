#!/usr/bin/env bash
# Benchmark of the plug-in's dialog under wine64 through the test host: the time from the continue selector's call
# to the first preview on screen for a 1200 x 800 picture, and from a drag of the "Refraction" slider's knob to its
# new preview (each the moment the dialog is idle again after painting). Not a test: it prints the numbers.
# Usage: tools/test_host/bench-dialog.sh [REPEATS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
host=$build/win64/tools/test_host/velquor-host.exe
module=${VELQUOR_BENCH_MODULE:-$build/win64/host/Velquor.8bf}  # another build of the module to compare
velquor=$build/native/cli/velquor
repeats=${1:-3}
for f in "$host" "$module" "$velquor"; do
  [ -f "$f" ] || { echo "missing $f (build first: tools/build.sh)" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/velquor-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$velquor" sample "$work/picture.png" --size 1200x800
# The Refraction slider's track runs from x 700 to 800 at y 435 of the dialog's client area, its knob at 780 for
# Pink Stone's 80: dragged to 60 and back; Cancel ends the run, so no final render is timed.
bash "$root/tools/run-wine.sh" "$host" "$module" "$work/picture.png" --runs "$repeats" --bench \
  --drag 4000:780,435:760,435 --drag 7000:760,435:780,435 --cancel-after 10000 --timeout 60000 |
  tr -d '\r' | grep '^bench:'
