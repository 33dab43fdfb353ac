#!/usr/bin/env bash
# Runs the widget gallery under wine64 on a private Xvfb display and saves a screenshot of the screen, cropped to
# the gallery's window. Usage: screenshot-gallery.sh [GALLERY_EXE] [OUTPUT_PNG]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/win64/ui/gallery/skin-gallery.exe}
out=${2:-$root/docs/images/skin-gallery.png}
[ -f "$exe" ] || { echo "missing $exe (run tools/build.sh)" >&2; exit 1; }

display=
for n in $(seq 140 180); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
  display=:$n
  break
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# The dialogs ask for "MS Sans Serif" 8 pt. Wine maps it to a wider substitute unless its own bitmap version
# (Debian package fonts-wine) is in the prefix's font folder.
prefix=${WINEPREFIX:-${VELQUOR_BUILD_DIR:-$root/build}/wineprefix}
if [ -f /usr/share/wine/fonts/sserife.fon ]; then
  [ -d "$prefix/drive_c/windows/Fonts" ] || DISPLAY=$display bash "$root/tools/run-wine.sh" wineboot >/dev/null 2>&1 || true
  cp -n /usr/share/wine/fonts/sserife.fon "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
fi

DISPLAY=$display bash "$root/tools/run-wine.sh" "$exe" --close-after 9000 &
app=$!
sleep 7
mkdir -p "$(dirname "$out")"
# The root window is black around the gallery: trimming leaves the window with its frame.
DISPLAY=$display import -window root png:- | convert png:- -trim +repage "$out"
wait $app || true
echo "saved $out"
