#!/usr/bin/env bash
# Documents above 30,000 pixels a side, through the test host under Wine: with the big-document record the module
# asks for the whole picture in 32-bit coordinates and renders what `velquor render` renders, byte for byte, at 8 and
# at 16 bits; a small picture gives the same bytes with and without the record; on i686 a picture whose work planes do
# not fit the process's address space is refused (-108) before the dialog, with nothing written.
# Usage: big_document_runs.sh x86_64|i686 WINDOWS_BUILD NATIVE_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup bigdoc "$1" "$2" "$3"
require_files "$host" "$win/host/Velquor.8bf" "$velquor"
cd "$work"
cp "$win/host/Velquor.8bf" Velquor.8bf

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$velquor" sample wide.png --size 40000x200
"$velquor" sample tall.png --size 120x33000
"$velquor" sample small.png --size 300x200
for p in wide tall small; do "$velquor" render $p.png ref-$p.png --preset "Pink Stone"; done
"$velquor" render tall.png ref-tall-16.png --preset "Pink Stone" --depth 16

m="--module Velquor.8bf"
apply="--apply-after 500"
: >cases.txt
expected=()
add_case() {  # STATUS ARGS...
  expected+=("$1")
  shift
  echo "$*" >>cases.txt
}
add_case 0 wide.png out-wide.png $m --big-document $apply
add_case 0 tall.png out-tall.png $m --host-style photoshop $apply
add_case 0 tall.png out-tall-16.png $m --host-style photoshop $apply --depth 16
add_case 0 small.png out-small-big.png $m --big-document $apply
add_case 0 small.png out-small.png $m $apply
if [ "$arch" = i686 ]; then
  # 72 million pixels: the host's buffers fit the 32-bit process, the module's work planes (20 bytes a pixel) do not.
  "$velquor" sample huge.png --size 24000x3000
  add_case 2 huge.png out-huge.png $m --big-document $apply --timeout 60000
fi

status=0
bash "$runner" "$host" --cases cases.txt >log.txt 2>&1 || status=$?
sed -i 's/\r$//' log.txt
[ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] && cat log.txt
for i in "${!expected[@]}"; do
  n=$((i + 1))
  got=$(sed -n "s/^case $n: status \([0-9]*\)$/\1/p" log.txt)
  [ "$got" = "${expected[$i]}" ] || {
    fail "case $n ($(sed -n "${n}p" cases.txt)): status ${got:-none}, expected ${expected[$i]}"
    sed -n "/^case $n: /,/^case $n: status/p" log.txt | tail -n 15 >&2
  }
done

# The module asked in 32-bit coordinates for the whole picture wherever the record was offered.
for want in "in=0,0,200,40000 planes 0-2 out=0,0,200,40000 planes 0-2 mask=0,0,0,0 (32-bit coordinates)" \
  "in=0,0,33000,120 planes 0-2 out=0,0,33000,120 planes 0-2 mask=0,0,0,0 (32-bit coordinates)"; do
  grep -qF "start: 0 $want" log.txt || fail "no start that asked for $want"
done

same() { python3 "$root/tests/host/same_pixels.py" "$1" "$2" || fail "$2 differs from $1 in its pixels"; }
same ref-wide.png out-wide.png
same ref-tall.png out-tall.png
same ref-tall-16.png out-tall-16.png
same ref-small.png out-small-big.png
same ref-small.png out-small.png
if [ "$arch" = i686 ]; then
  [ ! -e out-huge.png ] || fail "the refused run wrote a picture"
  grep -q "^continue 1: -108 in=0,0,3000,24000" log.txt || fail "the picture too large for the process was not refused with -108"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; the host's log:" >&2
  tail -n 60 log.txt >&2
  exit 1
fi
echo "big documents: all checks passed"
