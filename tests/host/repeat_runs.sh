#!/usr/bin/env bash
# The module in the editor's workflow, through the test host under Wine: what it leaves in the `parameters` handle
# after Apply, a "repeat last filter" run that renders those settings without a dialog (the same bytes as the first
# run and as `velquor render` of them), a menu run that opens the dialog on them, the hosts that keep nothing (the
# dialog on the default preset every time, as before), a host that keeps the module's global block without handle
# procedures, a run that fails in its start followed by a repeat, and handles the module must not trust.
# Usage: repeat_runs.sh x86_64|i686 WINDOWS_BUILD NATIVE_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup repeat "$1" "$2" "$3"
require_files "$host" "$win/host/Velquor.8bf" "$velquor"
cd "$work"
cp "$win/host/Velquor.8bf" Velquor.8bf
. "$root/tests/host/host_cases.sh"

"$velquor" sample picture.png --size 160x120
"$velquor" render picture.png ref-default.png --preset "Pink Stone"

m="--module Velquor.8bf"
change="--command 150:197"  # a random setting: the settings are no longer the default preset's
apply="--apply-after 500"
# A dialog that opens where none should would wait for the timeout (status 72).
nodialog="--timeout 20000"

# The editor that keeps the handle (Photoshop, PaintShop Pro): menu run, repeat, menu run again.
add_case ps-menu 0 picture.png ps-menu.png $m --host-style photoshop $change $apply
add_case ps-repeat 0 picture.png ps-repeat.png $m --host-style photoshop --repeat $nodialog
add_case ps-menu-again 0 picture.png ps-menu-again.png $m --host-style photoshop $apply
add_case ps-repeat-kept 0 picture.png ps-repeat-kept.png $m --host-style photoshop --repeat --keep-loaded $nodialog
# A repeat on a 16-bit document: the kept settings, rendered at 16 bits.
add_case ps-repeat-16 0 picture.png ps-repeat-16.png $m --host-style photoshop --repeat --depth 16 $nodialog
# A menu run whose start refuses the record (2 planes: no finish follows), then a repeat in the module still loaded:
# nothing of the failed run carries over, so the repeat renders the kept settings without a dialog.
add_case ps-fail-then-repeat 0 picture.png ps-fail-then-repeat.png $m --host-style photoshop --keep-loaded --runs 2 \
  --on-run '"1:--planes 2"' --on-run '"2:--repeat"' $nodialog
# No handle procedures, the module's global block kept by the host across runs and unloads: read and used again.
add_case keeper-menu 0 picture.png keeper-menu.png $m --host-style global-keeper $change $apply
add_case keeper-repeat 0 picture.png keeper-repeat.png $m --host-style global-keeper --repeat $nodialog
add_case keeper-repeat-loaded 0 picture.png keeper-repeat-loaded.png $m --host-style global-keeper --repeat \
  --keep-loaded --runs 2 $nodialog
add_case keeper-menu-again 0 picture.png keeper-menu-again.png $m --host-style global-keeper $apply
# A fresh record every run, the handle filled again from the bytes it held (Paint.NET's filter host).
add_case pdn-menu 0 picture.png pdn-menu.png $m --host-style repeat-bytes $change $apply
add_case pdn-repeat 0 picture.png pdn-repeat.png $m --host-style repeat-bytes --repeat $nodialog
add_case pdn-repeat-16 0 picture.png pdn-repeat-16.png $m --host-style repeat-bytes --repeat --depth 16 $nodialog
# Hosts that keep nothing: the dialog opens on the default preset every time, as it always did.
add_case forget-menu 0 picture.png forget-menu.png $m $change $apply
add_case forget-again 0 picture.png forget-again.png $m $apply
add_case forget-repeat 0 picture.png forget-repeat.png $m --repeat $apply
# Handles that are not ours, or no longer valid: the dialog opens on the default preset.
good=
add_garbage() {  # NAME HEX
  add_case "$1" 0 picture.png "$1.png" $m --host-style photoshop --repeat --kept-parameters "$2" $apply
}

# The handle's bytes as the host printed them after a case.
kept_hex() { case_log "$1" | sed -n 's/^parameters handle: [^,]*, [0-9]* bytes: \([0-9a-f]*\)$/\1/p' | tail -n 1; }

run_cases
check_statuses
[ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] && cat log.txt

# The settings of the first run: the block's record, rendered by the command-line tool.
hex=$(kept_hex ps-menu)
[ ${#hex} = 272 ] && [ "${hex:0:8}" = 56715374 ] || fail "the handle after Apply is not a block of ours: '${hex:0:40}…'"
python3 -c 'import sys; open("settings.bin", "wb").write(bytes.fromhex(sys.argv[1])[8:])' "$hex"
"$velquor" render picture.png ref-settings.png --preset-file settings.bin
same_pixels ref-settings.png ps-menu.png
same_pixels ps-menu.png ps-repeat.png
same_pixels ps-menu.png ps-menu-again.png
same_pixels ps-menu.png ps-repeat-kept.png
"$velquor" render picture.png ref-settings-16.png --preset-file settings.bin --depth 16
same_pixels ref-settings-16.png ps-repeat-16.png
differs ref-default.png ps-menu.png
case_log ps-repeat | grep -q '^parameters: not called' || fail "the repeat called the parameters selector"
[ "$(kept_hex pdn-menu | cut -c1-8)" = 56715374 ] || fail "the repeat-bytes host kept no block of ours"
log=$(case_log ps-fail-then-repeat)
grep -q '^start: -1 ' <<<"$log" || fail "the first run of ps-fail-then-repeat was not refused in its start"
same_pixels ps-menu.png ps-fail-then-repeat.png
for name in keeper-menu keeper-repeat keeper-repeat-loaded keeper-menu-again; do
  [ "$(kept_hex $name | cut -c1-8)" = 56715374 ] || fail "$name: the global-keeper host has no block of ours"
done
same_pixels keeper-menu.png keeper-repeat.png
same_pixels keeper-menu.png keeper-repeat-loaded.png
same_pixels keeper-menu.png keeper-menu-again.png
differs ref-default.png keeper-menu.png
same_pixels pdn-menu.png pdn-repeat.png
python3 -c 'import sys; open("settings-pdn.bin", "wb").write(bytes.fromhex(sys.argv[1])[8:])' "$(kept_hex pdn-menu)"
"$velquor" render picture.png ref-pdn-16.png --preset-file settings-pdn.bin --depth 16
same_pixels ref-pdn-16.png pdn-repeat-16.png
differs ref-default.png pdn-menu.png
same_pixels ref-default.png forget-again.png
same_pixels ref-default.png forget-repeat.png
differs ref-default.png forget-menu.png

# Damaged and foreign handles, each made from the good block: the module must not trust any of them.
new_batch
flip() { python3 -c 'import sys; b=bytearray.fromhex(sys.argv[1]); i=int(sys.argv[2]); b[i]^=0xFF; print(b.hex())' "$hex" "$1"; }
add_garbage wrong-tag "$(flip 0)"
add_garbage newer-version "$(flip 4)"
add_garbage wrong-length "$(flip 6)"
add_garbage bad-checksum "$(flip 100)"
add_garbage short "${hex:0:200}"
add_garbage empty -
add_garbage other-filter "$(printf '%0256x' 7)"
add_garbage huge "$(python3 -c 'print("00" * 70000)')"
# Without handle procedures, values of the host's own holding the good block's bytes: memory of its heap, a pointer
# into its data, a handle it freed, a small block of its own. Each is no handle (the dialog opens on the default
# preset); the host's memory is neither written nor freed (the host checks it: "rule:" and status 69), and the
# settings go into a new block of ours.
for kind in host-heap host-data freed small-global; do
  add_case "foreign-$kind" 0 picture.png "foreign-$kind.png" $m --foreign-parameters $kind --kept-parameters "$hex" \
    $apply
done
run_cases
check_statuses
for name in wrong-tag newer-version wrong-length bad-checksum short empty other-filter huge; do
  same_pixels ref-default.png "$name.png"
done
for kind in host-heap host-data freed small-global; do
  same_pixels ref-default.png "foreign-$kind.png"
  [ "$(kept_hex foreign-$kind | cut -c1-8)" = 56715374 ] || fail "foreign-$kind: no block of ours after Apply"
done
grep -q '^rule:' log.txt && fail "a rule was broken: $(grep '^rule:' log.txt | head -n 3)"

[ "$failures" = 0 ] && echo "all repeat checks passed ($arch)"
[ "$failures" = 0 ]
