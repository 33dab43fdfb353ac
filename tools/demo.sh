#!/usr/bin/env bash
# Renders the demo picture (bold lettering and shapes, drawn by `velquor sample`) with the default preset, as the
# dialog's preview shows it, with every factory preset, and once with transparency. Usage: tools/demo.sh [NATIVE_BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${VELQUOR_BUILD_DIR:-$root/build}/native}
velquor=$build/cli/velquor
out=${VELQUOR_DEMO_DIR:-$root/out/demo}
[ -x "$velquor" ] || { echo "demo: $velquor not found; build first (tools/build.sh native)" >&2; exit 1; }

mkdir -p "$out/presets"
"$velquor" sample "$out/sample.png"
echo "demo: default preset (Pink Stone)" >&2
"$velquor" render "$out/sample.png" "$out/sample-pink-stone.png"
"$velquor" render "$out/sample.png" "$out/sample-pink-stone-preview.png" --preview

while IFS= read -r name; do
  [ -n "$name" ] || continue
  file=$(printf '%s' "$name" | tr 'A-Z ' 'a-z-')
  echo "demo: $name" >&2
  "$velquor" render "$out/sample.png" "$out/presets/$file.png" --preset "$name"
done < <("$velquor" presets list)

# Transparency: the picture with a transparent background, faded to transparency where the relief is high.
"$velquor" sample "$out/sample-alpha.png" --alpha
"$velquor" render "$out/sample-alpha.png" "$out/sample-alpha-transparent-cutoff.png" \
  --set cutoffColor=0x3000000 --set cutoffLevel=35

cat <<INFO

Demo pictures (PNG) in $out:
  sample.png                           the picture the project draws (velquor sample)
  sample-pink-stone.png                rendered with the default preset, as after "Apply"
  sample-pink-stone-preview.png        what the dialog's preview shows (reduced to 600 pixels)
  presets/*.png                        one per factory preset
  sample-alpha-transparent-cutoff.png  an RGBA picture with a transparent cutoff
INFO
