#!/usr/bin/env bash
# The texture editor's screenshot for docs/images/: the Windows test program opens the main dialog's editor on a
# factory texture (test MainDialogEditor.TheEditorOnScreenWithTheFactoryLibrary), reads its client area back from the
# window and saves it as a BMP, which becomes a PNG here.
# Usage: screenshot-editor.sh [WINTESTS_EXE] [OUTPUT_PNG]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
exe=${1:-$build/win64/tests/velquor_wintests.exe}
out=${2:-$root/docs/images/main-dialog-editor.png}
[ -f "$exe" ] || { echo "missing $exe (run tools/build.sh)" >&2; exit 1; }
work=$(mktemp -d /tmp/velquor-editor-shot-XXXXXX)
trap 'rm -rf "$work"' EXIT

VELQUOR_SCREENSHOT_DIR="Z:${work//\//\\}" bash "$root/tools/run-wine.sh" "$exe" \
  --gtest_filter=MainDialogEditor.TheEditorOnScreenWithTheFactoryLibrary
python3 - "$work/main-dialog-editor.bmp" "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
offset = struct.unpack_from('<I', data, 10)[0]
width, height = struct.unpack_from('<ii', data, 18)
stride = (width * 3 + 3) & ~3
rows = []
for y in range(height):  # the BMP's rows are bottom up, blue green red
    start = offset + (height - 1 - y) * stride
    bgr = data[start:start + width * 3]
    rgb = bytearray(width * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
    rows.append(b'\0' + bytes(rgb))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
       chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))
open(sys.argv[2], 'wb').write(png)
PY
echo "saved $out"
