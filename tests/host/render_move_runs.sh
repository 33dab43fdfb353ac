#!/usr/bin/env bash
# A move to a screen of another scale while the preview renders. WM_DPICHANGED is a sent message: sent from another
# thread (as the system sends it while the dialog is busy) it arrives inside the render's interrupt poll, which peeks
# the queue. The dialog opens at 192 DPI on a large picture, a preset is picked (a new render of a 1200-pixel
# preview), and the move to 144 DPI is sent at several moments after the pick. Every run must end well with the
# settings applied, leave no GDI or USER object behind over repeated runs, and show the preview that a dialog opened
# at 144 DPI shows for the same preset, pixel for pixel.
# Usage: render_move_runs.sh x86_64|i686 WINDOWS_BUILD NATIVE_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup render-move "$1" "$2" "$3"
require_files "$host" "$win/host/Velquor.8bf" "$velquor"
cd "$work"
cp "$win/host/Velquor.8bf" Velquor.8bf

. "$root/tests/host/host_cases.sh"

"$velquor" sample picture.png --size 2400x1600
export VELQUOR_XVFB_SCREEN=${VELQUOR_XVFB_SCREEN:-2560x1600x24}
m="--module Velquor.8bf"
pick=3000 shot=9000 apply=9500 timeout=60000
# The preview panel (96-DPI 5,21 - 605,621) in client pixels at 144 DPI.
panel=8,32,908,932

new_batch
add_case from-start 0 picture.png from-start.png $m --pick-preset "$pick:Metallic" --screenshot "$shot:from-start-shot.png" \
  --apply-after "$apply" --timeout "$timeout"
bash "$runner" "$host" --dpi 144 --cases cases.txt >log-144.txt 2>&1 || status=$?
sed -i 's/\r$//' log-144.txt
cp log-144.txt log.txt
check_statuses

delays="0 25 80 250"
new_batch
for delay in $delays; do
  add_case "moved-$delay" 0 picture.png "moved-$delay.png" $m --pick-preset "$pick:Metallic" \
    --dpi-change-from-thread "$((pick - 500)):144:$((500 + delay))" --screenshot "$shot:moved-$delay-shot.png" --apply-after "$apply" \
    --timeout "$timeout"
done
add_case moved-runs 0 picture.png moved-runs.png $m --pick-preset "$pick:Metallic" \
  --dpi-change-from-thread "$((pick - 500)):144:525" --apply-after "$apply" --timeout "$timeout" --runs 4 --report-resources
bash "$runner" "$host" --dpi 192 --cases cases.txt >log-192.txt 2>&1 || status=$?
sed -i 's/\r$//' log-192.txt
cp log-192.txt log.txt
check_statuses
[ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] && cat log-144.txt log-192.txt
[ "$status" = 0 ] || fail "a host run ended with status $status"

# Right after the move was taken, the dialog answers 192 while the render it arrived in still runs (the move waits),
# 144 when it arrived between renders.
moves=$(grep -c "sent from another thread, from 192, dialog dpi now 1[49][42]$" log-192.txt || true)
echo "moves taken during a render: $(grep -c 'dialog dpi now 192$' log-192.txt || true) of $moves"
[ "$moves" = $(($(echo $delays | wc -w) + 4)) ] || fail "not every move reached the dialog ($moves): $(grep 'another thread' log-192.txt)"
for delay in $delays; do
  cmp -s from-start.png "moved-$delay.png" || fail "moved-$delay.png: the applied settings are not the preset's"
  python3 "$root/tests/host/same_pixels.py" from-start-shot.png "moved-$delay-shot.png" "$panel" ||
    fail "moved-$delay: the preview after the move is not the one rendered at 144 DPI from the start"
done
growth=$(grep "^resources: growth after run 1" log-192.txt || true)
echo "$growth" | grep -q "gdi +0 user +0 " || fail "GDI or USER objects grew over runs with a move: $growth"
[ "$failures" = 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "render-move: ok"
