#!/usr/bin/env bash
# Runs the widget gallery under wine64 on a private Xvfb display and saves a screenshot of the screen, cropped to
# the gallery's window. Usage: screenshot-gallery.sh [GALLERY_EXE] [OUTPUT_PNG]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/win64/ui/gallery/skin-gallery.exe}
out=${2:-$root/docs/images/skin-gallery.png}
[ -f "$exe" ] || { echo "missing $exe (run tools/build.sh)" >&2; exit 1; }

. "$root/tools/xvfb.sh"
xvfb_start
trap xvfb_stop EXIT

bash "$root/tools/run-wine.sh" "$exe" --close-after 9000 &
app=$!
sleep 7
mkdir -p "$(dirname "$out")"
# The root window is black around the gallery: trimming leaves the window with its frame.
import -window root png:- | convert png:- -trim +repage "$out"
wait $app || true
echo "saved $out"
