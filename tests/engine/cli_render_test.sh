#!/usr/bin/env bash
# The velquor render command end to end: outputs of the right size and planes, the preview's size, and clear errors
# with a non-zero exit (and no output file) for bad inputs. Usage: cli_render_test.sh VELQUOR
set -uo pipefail
velquor=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
check() {  # description, command...
  local what=$1; shift
  if ! "$@" >"$dir/out.txt" 2>&1; then echo "FAIL: $what"; cat "$dir/out.txt"; failures=$((failures + 1)); fi
}
fails_with() {  # description, expected message part, command...
  local what=$1 message=$2; shift 2
  if "$@" >"$dir/out.txt" 2>&1; then echo "FAIL: $what succeeded"; failures=$((failures + 1)); return; fi
  grep -q -- "$message" "$dir/out.txt" || { echo "FAIL: $what: no '$message' in:"; cat "$dir/out.txt"; failures=$((failures + 1)); }
}
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
png_type() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }

check "sample" "$velquor" sample "$dir/in.png" --size 300x200
check "sample with alpha" "$velquor" sample "$dir/in4.png" --size 90x1300 --alpha
check "final render" "$velquor" render "$dir/in.png" "$dir/out.png" --threads 2
[ "$(png_size "$dir/out.png")" = 300x200 ] && [ "$(png_type "$dir/out.png")" = 2 ] || { echo "FAIL: RGB output"; failures=$((failures + 1)); }
check "final render, one thread" "$velquor" render "$dir/in.png" "$dir/out1.png" --threads 1
cmp -s "$dir/out.png" "$dir/out1.png" || { echo "FAIL: thread count changes the output"; failures=$((failures + 1)); }
check "RGBA with preset and settings" "$velquor" render "$dir/in4.png" "$dir/out4.png" --preset Curved \
  --set refraction=0x20 --set lightAngle=10,40 --set cutoffColor=0x3000000
[ "$(png_size "$dir/out4.png")" = 90x1300 ] && [ "$(png_type "$dir/out4.png")" = 6 ] || { echo "FAIL: RGBA output"; failures=$((failures + 1)); }
check "preview" "$velquor" render "$dir/in4.png" "$dir/prev.png" --preview
# f = 1300 / 600 kept as a float (2.1666667): 90 / f = 41.5 and 1300 / f = 599.99998.
[ "$(png_size "$dir/prev.png")" = 41x599 ] || { echo "FAIL: preview size $(png_size "$dir/prev.png")"; failures=$((failures + 1)); }

# A JPEG input: a factory texture exported as JPEG.
id=$("$velquor" textures list 2>/dev/null | awk '$1 == 2 {print $(NF - 4)}')
if [ -n "$id" ] && "$velquor" textures export "$id" "$dir/in.jpg" >/dev/null 2>&1; then
  check "JPEG input" "$velquor" render "$dir/in.jpg" "$dir/jpeg.png"
  [ "$(png_type "$dir/jpeg.png")" = 2 ] || { echo "FAIL: JPEG gives RGB"; failures=$((failures + 1)); }
fi

fails_with "missing input" "cannot open" "$velquor" render "$dir/none.png" "$dir/x.png"
printf 'not a picture' >"$dir/bad.png"
fails_with "not a picture" "not a PNG or JPEG" "$velquor" render "$dir/bad.png" "$dir/x.png"
fails_with "unknown preset" "unknown preset" "$velquor" render "$dir/in.png" "$dir/x.png" --preset "No Such"
fails_with "unknown parameter" "unknown parameter" "$velquor" render "$dir/in.png" "$dir/x.png" --set depth=3
fails_with "out of range" "out of range" "$velquor" render "$dir/in.png" "$dir/x.png" --set radius=101
fails_with "bad number" "not a number" "$velquor" render "$dir/in.png" "$dir/x.png" --set radius=ten
fails_with "pad outside" "outside the pad" "$velquor" render "$dir/in.png" "$dir/x.png" --set lightAngle=51,3
fails_with "toggle beyond on" "out of range" "$velquor" render "$dir/in.png" "$dir/x.png" --set cavity=3
fails_with "selector is no setting" "unknown parameter" "$velquor" render "$dir/in.png" "$dir/x.png" --set textureSelector=0
fails_with "usage lists the parameters" "fineCutoff .*Fine Cutoff" "$velquor" render "$dir/in.png"
fails_with "colour mask" "8-bit grey" "$velquor" render "$dir/in.png" "$dir/x.png" --mask "$dir/in4.png"
grey_png() {  # file, width, height: a grey PNG of mid grey
  python3 - "$@" <<'PY'
import struct, sys, zlib
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
raw = b"".join(b"\0" + bytes([128]) * w for _ in range(h))
open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
                       + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
PY
}
grey_png "$dir/mask.png" 300 200
grey_png "$dir/small.png" 30 20
check "grey mask" "$velquor" render "$dir/in.png" "$dir/masked.png" --mask "$dir/mask.png"
fails_with "mask size" "mask is 30 x 20" "$velquor" render "$dir/in.png" "$dir/x.png" --mask "$dir/small.png"
fails_with "short record" "128-byte" "$velquor" render "$dir/in.png" "$dir/x.png" --preset-file "$dir/bad.png"
fails_with "missing library" "cannot read" "$velquor" render "$dir/in.png" "$dir/x.png" --library "$dir/none.8tx"
fails_with "not a library" "holds no texture records" "$velquor" render "$dir/in.png" "$dir/x.png" --library "$dir/bad.png"
# The factory library next to the tool, named again: nothing new, still a render.
check "library loaded already" "$velquor" render "$dir/in.png" "$dir/again.png" --library "$(dirname "$velquor")/Velquor.8tx"
cmp -s "$dir/out.png" "$dir/again.png" || { echo "FAIL: naming the factory library again changes the output"; failures=$((failures + 1)); }
[ -e "$dir/x.png" ] && { echo "FAIL: output written after an error"; failures=$((failures + 1)); }

echo "$failures failure(s)"
[ $failures -eq 0 ]
