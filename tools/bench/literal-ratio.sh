#!/usr/bin/env bash
# CPU time of `velquor render` (all processors) against the literal per-pixel implementation of the effect (the tests'
# literal shader, one thread, -O2), for each factory preset, PNG reading and writing included in both. Both read the
# same sample picture and write PNG with the tool's own code; their outputs must be the same bytes, or the ratio
# means nothing (the script says so).
#
# Usage: tools/bench/literal-ratio.sh [--size WxH] [--strip ROWS] [--runs N] [--preset NAME]...
#   --size WxH     the picture (default 2400x1800)
#   --strip ROWS   let the literal renders (and a velquor render for the byte check) work on a WxROWS strip of the
#                  same scale and multiply their CPU time by H / ROWS: for sizes where the literal shader needs minutes
#                  (the start-up and the texture setup are multiplied too, so the scaled figure is a little high)
#   --runs N       velquor renders per preset; the table shows the medians (default 3; the literal one runs once)
#   --preset NAME  only this preset (repeatable; default every factory preset)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}/native
size=2400x1800 strip=0 runs=3 presets=()
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --strip) strip=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --preset) presets+=("$2"); shift 2 ;;
    *) echo "usage: $0 [--size WxH] [--strip ROWS] [--runs N] [--preset NAME]..." >&2; exit 2 ;;
  esac
done
W=${size%x*} H=${size#*x}

cmake --build "$build" --target velquor velquor_render_timing >/dev/null
velquor=$build/cli/velquor
timing=$build/tests/bench/velquor_render_timing
library=()
[ -r "$(dirname "$velquor")/Velquor.8tx" ] && library=(--library "$(dirname "$velquor")/Velquor.8tx")
measure() { python3 "$root/tools/bench/measure.py" "$@" 2>>"$dir/log"; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$velquor" sample "$dir/in.png" --size "$size"
literalIn=$dir/in.png factor=1
if [ "$strip" -gt 0 ]; then
  # The strip keeps the longer side, so the effect works at the same scale; its content is the sample drawn again.
  [ "$W" -ge "$H" ] || { echo "--strip needs a picture at least as wide as high" >&2; exit 2; }
  "$velquor" sample "$dir/strip.png" --size "${W}x$strip"
  literalIn=$dir/strip.png factor=$(awk -v h="$H" -v s="$strip" 'BEGIN {print h / s}')
fi
[ ${#presets[@]} -gt 0 ] || mapfile -t presets < <("$velquor" presets list)

echo "velquor render against the literal per-pixel shader, ${W} x ${H} picture, $(nproc) processors"
[ "$strip" -gt 0 ] && echo "(literal renders on a ${W} x ${strip} strip of the same scale, CPU time scaled by $factor)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %12s %12s %12s %12s %7s  %s\n' preset "literal CPU" "literal wall" "velquor CPU" "velquor wall" ratio bytes
mismatches=0
for preset in "${presets[@]}"; do
  times=$(measure "$timing" "$literalIn" "$dir/literal.png" --literal --preset "$preset" "${library[@]}") ||
    { echo "the literal render with $preset failed:" >&2; cat "$dir/log" >&2; exit 1; }
  read -r lcpu lwall <<<"$times"
  lcpu=$(awk -v c="$lcpu" -v f="$factor" 'BEGIN {printf "%.2f", c * f}')
  lwall=$(awk -v c="$lwall" -v f="$factor" 'BEGIN {printf "%.2f", c * f}')
  : >"$dir/cpu" && : >"$dir/wall"
  for ((i = 0; i < runs; i++)); do
    times=$(measure "$velquor" render "$dir/in.png" "$dir/velquor.png" --preset "$preset") ||
      { echo "velquor render with $preset failed:" >&2; cat "$dir/log" >&2; exit 1; }
    read -r cpu wall <<<"$times"
    echo "$cpu" >>"$dir/cpu" && echo "$wall" >>"$dir/wall"
  done
  vcpu=$(median <"$dir/cpu") vwall=$(median <"$dir/wall")
  check=$dir/velquor.png
  if [ "$strip" -gt 0 ]; then
    "$velquor" render "$dir/strip.png" "$dir/velquor-strip.png" --preset "$preset" 2>>"$dir/log"
    check=$dir/velquor-strip.png
  fi
  if cmp -s "$dir/literal.png" "$check"; then same=same; else same=DIFFERENT mismatches=$((mismatches + 1)); fi
  printf '%-12s %12.2f %12.2f %12.2f %12.2f %7.1f  %s\n' "$preset" "$lcpu" "$lwall" "$vcpu" "$vwall" \
    "$(awk -v a="$lcpu" -v b="$vcpu" 'BEGIN {print a / b}')" "$same"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "CPU: user + system seconds of the process and its threads; velquor: median of $runs runs; ratio: literal / velquor"
if [ $mismatches -gt 0 ]; then
  echo "the literal output differs from velquor's for $mismatches preset(s): those ratios compare different work" >&2
  exit 1
fi
