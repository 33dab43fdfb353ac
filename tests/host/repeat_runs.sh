#!/usr/bin/env bash
# The module in the editor's workflow, through the test host under Wine: what it leaves in the `parameters` handle
# after Apply, a "repeat last filter" run that renders those settings without a dialog (the same bytes as the first
# run and as `velquor render` of them), a menu run that opens the dialog on them, the hosts that keep nothing (the
# dialog on the default preset every time, as before), and handles the module must not trust.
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
# A fresh record every run, the handle filled again from the bytes it held (Paint.NET's filter host).
add_case pdn-menu 0 picture.png pdn-menu.png $m --host-style repeat-bytes $change $apply
add_case pdn-repeat 0 picture.png pdn-repeat.png $m --host-style repeat-bytes --repeat $nodialog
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
differs ref-default.png ps-menu.png
case_log ps-repeat | grep -q '^parameters: not called' || fail "the repeat called the parameters selector"
[ "$(kept_hex pdn-menu | cut -c1-8)" = 56715374 ] || fail "the repeat-bytes host kept no block of ours"
same_pixels pdn-menu.png pdn-repeat.png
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
run_cases
check_statuses
for name in wrong-tag newer-version wrong-length bad-checksum short empty other-filter huge; do
  same_pixels ref-default.png "$name.png"
done

[ "$failures" = 0 ] && echo "all repeat checks passed ($arch)"
[ "$failures" = 0 ]
