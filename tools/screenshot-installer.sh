#!/usr/bin/env bash
# Screenshots of the installer's two states (choosing a folder, installed) for docs/images/, taken by the test run of
# the installer's test copy (installer/installer_test_run.h; the shipped installer has none) under wine64 on a
# private Xvfb display, in a Wine prefix made for this run alone, where a few editors are registered for the occasion.
# With a DPI the prefix's LogPixels is set to it in a first Wine session and the installer runs in a second one: Wine
# reads LogPixels when a process starts, and Wine 10 gives the screen the DPI its desktop read when the session began.
# The pictures are then named installer-choosing-DPI.png and installer-installed-DPI.png.
# Usage: screenshot-installer.sh [INSTALLER64_TESTRUN_EXE] [OUTPUT_FOLDER] [DPI]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
exe=${1:-$build/win64/tests/installer/installer64-testrun.exe}
out=${2:-$root/docs/images}
dpi=${3:-}
suffix=${dpi:+-$dpi}
[ -f "$exe" ] || { echo "missing $exe (run tools/build.sh)" >&2; exit 1; }
work=$(mktemp -d /tmp/velquor-installer-shots-XXXXXX)
trap 'rm -rf "$work"' EXIT

win() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
crlf() { sed 's/$/\r/'; }
crlf >"$work/keys.reg" <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Adobe\Photoshop\180.0\PluginPath]
@="C:\\Program Files\\Adobe\\Adobe Photoshop 2024\\Plug-ins\\"

[HKEY_LOCAL_MACHINE\SOFTWARE\Paint.NET]
"TARGETDIR"="C:\\Program Files\\paint.net"
REG
mkdir -p "$work/out"
{
  echo '@echo off'
  echo 'mkdir "C:\Program Files\Adobe\Adobe Photoshop 2024\Plug-ins"'
  echo 'mkdir "C:\Program Files\paint.net\Effects"'
  echo "reg import $(win "$work/keys.reg")"
  [ -z "$dpi" ] || echo "reg add \"HKCU\\Control Panel\\Desktop\" /v LogPixels /t REG_DWORD /d $dpi /f"
} | crlf >"$work/prepare.bat"
echo "start /wait \"\" \"$(win "$exe")\" --test-run $(win "$work/out")" | crlf >"$work/run.bat"
# One session each, in a prefix of this script's own; each on an X server of its own, which ends the session with it.
for bat in prepare run; do
  env -u DISPLAY VELQUOR_WINEPREFIX="$work/prefix" bash "$root/tools/run-wine.sh" cmd /c "$(win "$work/$bat.bat")" \
    >/dev/null 2>&1 || true
done
[ -f "$work/out/installed.bmp" ] || { echo "the installer's test run took no pictures" >&2; exit 1; }

# 24-bit bitmaps to PNG, with Python's own zlib.
mkdir -p "$out"
python3 - "$work/out" "$out" "$suffix" <<'PY'
import struct, sys, zlib
src, dst, suffix = sys.argv[1], sys.argv[2], sys.argv[3]
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
for name in ('choosing', 'installed'):
    d = open(f'{src}/{name}.bmp', 'rb').read()
    offset = struct.unpack_from('<I', d, 10)[0]
    w, h = struct.unpack_from('<ii', d, 18)
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(abs(h)):
        sy = abs(h) - 1 - y if h > 0 else y
        line = d[offset + sy * stride: offset + sy * stride + w * 3]
        rgb = bytearray(w * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::3], line[1::3], line[0::3]
        rows.append(b'\0' + bytes(rgb))
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, abs(h), 8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))
    open(f'{dst}/installer-{name}{suffix}.png', 'wb').write(png)
    print(f'saved {dst}/installer-{name}{suffix}.png ({w} x {abs(h)})')
PY
