#!/usr/bin/env bash
# Pictures of the plug-in's dialog on scaled screens for docs/images/: for each DPI, dialog-effect-DPI.png (the
# effect's settings on the demo picture, Pink Stone), dialog-viewer-DPI.png (the surface texture's viewer) and
# dialog-editor-DPI.png (the texture editor on Stucco), taken by the test host under wine64 with --dpi. The clicks are
# the 96-DPI places scaled with the dialogs' rounding rule (v * DPI / 96, half away from zero). Each picture must be
# the dialog's whole client area, Px(905) x Px(643).
# A DPI written FROM:DPI opens the dialog at FROM and moves it to a screen of DPI first (WM_DPICHANGED), then takes
# the same pictures, as dialog-PAGE-DPI-from-FROM.png: they must be the pictures of the dialog opened at DPI.
# Usage: tools/test_host/screenshot-dialog-dpi.sh [OUTPUT_FOLDER [DPI|FROM:DPI...]]   (default: docs/images, 144 192)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
host=$build/win64/tools/test_host/velquor-host.exe
module=$build/win64/host/Velquor.8bf
velquor=$build/native/cli/velquor
out=$(cd "${1:-$root/docs/images}" && pwd)
shift || true
dpis=${*:-144 192}
for f in "$host" "$module" "$velquor"; do
  [ -f "$f" ] || { echo "missing $f (build first: tools/build.sh)" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/velquor-dpi-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$module" Velquor.8bf
"$velquor" sample picture.png --size "${VELQUOR_SHOT_SIZE:-1200x800}"

# Room for the dialog at 192 DPI (it needs Px(1000) x Px(740) of screen) when run-wine.sh starts its own Xvfb.
export VELQUOR_XVFB_SCREEN=${VELQUOR_XVFB_SCREEN:-2560x1600x24}

px() { echo $(((2 * $1 * $2 + 96) / 192)); }
at_dpi() { echo "$(px "$1" "$3"),$(px "$2" "$3")"; }
lparam() { echo $(($(px "$2" "$3") << 16 | $(px "$1" "$3"))); }  # a 96-DPI point as a mouse message's lParam

for entry in $dpis; do
  d=${entry#*:} opened=${entry%:*} later=0 move=() name=${entry#*:}
  if [ "$opened" != "$d" ]; then
    later=3000 move=(--dpi-change "2500:$d") name="$d-from-$opened"
  fi
  t() { echo $(($1 + later)); }
  # The texture selector at 642,93 opens the viewer; a right click on its ninth cell (Stucco, 415,73) the editor
  # (the button's messages alone: a pointer moved over the grid would leave the viewer's hint on the status line),
  # whose Escape goes back to the viewer, and the viewer's Escape cancels the dialog.
  stucco=$(lparam 415 73 "$d")
  status=0
  bash "$root/tools/run-wine.sh" "$host" Velquor.8bf picture.png --dpi "$opened" "${move[@]}" \
    --screenshot "$(t 4000):effect.png" --click "$(t 4500):$(at_dpi 642 93 "$d")" --screenshot "$(t 6000):viewer.png" \
    --post "$(t 6500):0x0204:2:$stucco" --post "$(t 6510):0x0205:0:$stucco" \
    --screenshot "$(t 10000):editor.png" --cancel-after "$(t 10500)" --cancel-after "$(t 11000)" --timeout 40000 \
    >"log-$name.txt" 2>&1 || status=$?
  tr -d '\r' <"log-$name.txt" | grep -E '^(dpi|action):' || true
  [ "$status" = 1 ] || { cat "log-$name.txt" >&2; echo "the host ended with status $status, not 1 (cancelled)" >&2; exit 1; }
  for page in effect viewer editor; do
    size=$(python3 -c 'import struct, sys; print("%d x %d" % struct.unpack(">II", open(sys.argv[1], "rb").read()[16:24]))' "$page.png")
    [ "$size" = "$(px 905 "$d") x $(px 643 "$d")" ] || echo "warning: $page at $d DPI is $size" >&2
    cp "$page.png" "$out/dialog-$page-$name.png"
    echo "saved $out/dialog-$page-$name.png ($size)"
  done
done
