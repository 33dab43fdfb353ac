#!/usr/bin/env bash
# Where a large final render from file to file spends its time: reading the PNG, rendering, writing the PNG, timed
# step by step with the command-line tool's own picture code and engine setup (velquor_render_timing), on the sample
# picture and on the same picture with a photograph's grain (which deflate compresses far less well).
#
# Usage: tools/bench/file-side.sh [--size WxH] [--runs N] [--preset NAME]... [--timing PROGRAM]
#   --size WxH     the picture (default 6000x4000, 24 megapixels)
#   --runs N       renders per picture and preset; the table shows the medians (default 3)
#   --preset NAME  repeatable (default Curved)
#   --timing PROG  a build of velquor_render_timing to time (repeatable, say this one and one of an older commit;
#                  default this build's); all of them read the same pictures
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}/native
size=6000x4000 runs=3 presets=() timings=()
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --preset) presets+=("$2"); shift 2 ;;
    --timing) timings+=("$(realpath "$2")"); shift 2 ;;
    *) echo "usage: $0 [--size WxH] [--runs N] [--preset NAME]... [--timing PROGRAM]" >&2; exit 2 ;;
  esac
done
[ ${#presets[@]} -gt 0 ] || presets=(Curved)

cmake --build "$build" --target velquor velquor_render_timing >/dev/null
velquor=$build/cli/velquor
[ ${#timings[@]} -gt 0 ] || timings=("$build/tests/bench/velquor_render_timing")
library=()
[ -r "$(dirname "$velquor")/Velquor.8tx" ] && library=(--library "$(dirname "$velquor")/Velquor.8tx")
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
short() { local p=$1; [ ${#p} -le 28 ] && echo "$p" || echo "...${p: -25}"; }
mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN {printf "%.1f", b / 1e6}'; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$velquor" sample "$dir/sample.png" --size "$size"
"${timings[0]}" --photo "$dir/sample.png" "$dir/photo.png"

echo "final render from file to file, $size, $(nproc) processors, median of $runs runs (seconds)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-28s %-8s %-12s %9s %9s %9s %9s %9s %9s %8s %8s\n' program picture preset "read CPU" "read wall" "rend CPU" \
  "rend wall" "write CPU" "writ wall" "in MB" "out MB"
for picture in sample photo; do
  for preset in "${presets[@]}"; do
    # The programs take turns, run by run, so that a change in the machine's load touches them alike.
    for ((k = 0; k < ${#timings[@]}; k++)); do : >"$dir/times$k"; done
    for ((i = 0; i < runs; i++)); do
      for ((k = 0; k < ${#timings[@]}; k++)); do
        "${timings[k]}" "$dir/$picture.png" "$dir/out$k.png" --preset "$preset" "${library[@]}" >>"$dir/times$k"
      done
    done
    for ((k = 0; k < ${#timings[@]}; k++)); do
      cols=()
      for step in read render write; do
        for field in 2 3; do cols+=("$(awk -v s="$step" -v f="$field" '$1 == s {print $f}' "$dir/times$k" | median)"); done
      done
      printf '%-28s %-8s %-12s %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %8s %8s\n' "$(short "${timings[k]}")" "$picture" \
        "$preset" "${cols[@]}" "$(mb "$dir/$picture.png")" "$(mb "$dir/out$k.png")"
      [ "$(grep pixels "$dir/times$k" | sort -u)" = "$(grep pixels "$dir/times0" | sort -u)" ] ||
        echo "  (its rendered pixels differ from the first program's)"
    done
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
