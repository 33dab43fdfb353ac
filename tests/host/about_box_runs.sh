#!/usr/bin/env bash
# The about selector through the test host under Wine: with the host's window the skinned about box opens over it
# and closes from its button or Escape; without platform data nothing shows; the about record is never changed (the
# host checks it, as it checks that the parameters, prepare and finish selectors leave the record alone).
# Usage: about_box_runs.sh x86_64|i686 WINDOWS_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup about "$1" "$2"
require_files "$host" "$win/host/Velquor.8bf"
cd "$work"
cp "$win/host/Velquor.8bf" Velquor.8bf

m="--module Velquor.8bf --about"
# A box that stays open waits for the timeout (status 72); one that opens where none should does the same.
cat >cases.txt <<CASES
$m --screenshot 600:about.png --click 1200:183,124 --timeout 30000
$m --cancel-after 800 --timeout 30000
$m --no-platform-data --timeout 10000
CASES

status=0
bash "$runner" "$host" --cases cases.txt >log.txt 2>&1 || status=$?
sed -i 's/\r$//' log.txt
failures=0
for n in 1 2 3; do
  if ! grep -q "^case $n: status 0$" log.txt; then
    echo "FAIL: case $n ($(sed -n "${n}p" cases.txt)) did not end with status 0" >&2
    failures=$((failures + 1))
  fi
done
[ "$(grep -c '^about: 0$' log.txt)" = 3 ] || { echo "FAIL: not every about call returned 0" >&2; failures=$((failures + 1)); }
grep -q "^rule: " log.txt && { echo "FAIL: a rule was broken" >&2; failures=$((failures + 1)); }
# The box was on screen: the skin's background and its text, not an empty client area.
python3 - about.png <<'PY' || failures=$((failures + 1))
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
w, h = struct.unpack(">II", data[16:24])
if (w, h) != (225, 146):
    sys.exit(f"FAIL: the about box's client area is {w} x {h}, expected 225 x 146")
PY
if [ "$status" != 0 ] || [ "$failures" -gt 0 ]; then
  echo "host status $status, $failures failure(s); the host's log:" >&2
  cat log.txt >&2
  exit 1
fi
echo "about box: all checks passed"
