#!/usr/bin/env bash
# The module in a scripting host, through the test host under Wine: the descriptor a run records after Apply (one
# integer a parameter), and that descriptor played back: without a dialog it renders the recorded run's bytes (and
# `velquor render` of its settings), with "display" the dialog opens on its settings, silently with a value out of
# range the run ends with an error and the image untouched, silently with nothing to play the default preset renders
# without a window; descriptors of garbage never crash the module nor change
# a setting on their own; a host without scripting sees the filter as before.
# Usage: descriptor_runs.sh x86_64|i686 WINDOWS_BUILD NATIVE_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup descriptor "$1" "$2" "$3"
require_files "$host" "$win/host/Velquor.8bf" "$velquor"
cd "$work"
cp "$win/host/Velquor.8bf" Velquor.8bf

. "$root/tests/host/host_cases.sh"

"$velquor" sample picture.png --size 120x90
"$velquor" render picture.png ref-default.png --preset "Pink Stone"

m="--module Velquor.8bf"
change="--command 150:197"  # random settings: no longer the default preset's
apply="--apply-after 500"
nodialog="--timeout 20000"  # a dialog that opens where none should waits for this (status 72)
# The dialog of a case applied by the script: the host found a dialog for every scheduled action.
dialog_shown() { case_log "$1" | grep -q 'never found a dialog' && fail "$1: no dialog opened"; true; }

# Recording: a menu run in an editor that records actions, with Apply after changing the settings.
add_case record 0 picture.png record.png $m --host-style photoshop $change $apply --save-descriptor record.desc
# The same editor plays the recorded descriptor on a repeat ("don't display") and on a menu run ("display").
add_case ps-repeat 0 picture.png ps-repeat.png $m --host-style photoshop --repeat $nodialog
add_case ps-menu 0 picture.png ps-menu.png $m --host-style photoshop $apply
# Paint.NET's filter host: "display" until a descriptor was saved, "don't display" on a repeat after.
add_case pdn-menu 0 picture.png pdn-menu.png $m --host-style repeat-bytes $change $apply
add_case pdn-repeat 0 picture.png pdn-repeat.png $m --host-style repeat-bytes --repeat $nodialog
# A host without scripting: no descriptor played or recorded, the dialog on the default preset.
add_case forgetful 0 picture.png forgetful.png $m $apply
run_cases
check_statuses

[ -f record.desc ] || fail "no descriptor saved after the recording run"
keys=$(grep -c ' long ' record.desc || true)
[ "$keys" = 22 ] || fail "the recorded descriptor holds $keys integer keys, not 22: $(head -c 300 record.desc)"
case_log record | grep -q '^descriptor record info: 0$' || fail "recordInfo after Apply is not 0 (dialog optional)"
# The settings in the parameters handle rendered by the command-line tool, and the descriptor's as --set arguments.
hex=$(case_log record | sed -n 's/^parameters handle: [^,]*, [0-9]* bytes: \([0-9a-f]*\)$/\1/p' | tail -n 1)
python3 -c 'import sys; open("settings.bin", "wb").write(bytes.fromhex(sys.argv[1])[8:])' "$hex"
"$velquor" render picture.png ref-record.png --preset-file settings.bin
sets=$(python3 - record.desc <<'PY'
import sys
names = {"vRad": "radius", "vShd": "shadowIntensity", "vPrv": "preview", "vInc": "inclination", "vSmo": "smoothness",
         "vLgt": "lightAngle", "vTex": "textureId", "vPat": "patternId", "vTxI": "textureIntensity",
         "vRfr": "refraction", "vBgB": "backgroundBlur", "vLDB": "lightDarkBalance", "vNoi": "noise",
         "vHue": "backgroundHue", "vSat": "backgroundSaturation", "vBri": "backgroundBrightness",
         "vTxS": "textureScaling", "vTxR": "textureRotation", "vCav": "cavity", "vCut": "cutoffLevel",
         "vCuC": "cutoffColor", "vFCt": "fineCutoff"}
for line in open(sys.argv[1]):
    key, kind, value = line.split()
    print(f"--set {names[key]}={int(value) & 0xFFFFFFFF}", end=" ")
PY
)
# shellcheck disable=SC2086
"$velquor" render picture.png ref-descriptor.png --preset "Pink Stone" $sets
same_pixels ref-record.png record.png
same_pixels ref-descriptor.png record.png
differs ref-default.png record.png
same_pixels record.png ps-repeat.png
case_log ps-repeat | grep -q '^descriptor played: 22 keys, play info 0$' || fail "the repeat did not play the descriptor"
same_pixels record.png ps-menu.png
case_log ps-menu | grep -q '^descriptor played: 22 keys, play info 1$' || fail "the menu run did not play it to display"
dialog_shown ps-menu
case_log pdn-menu | grep -q '^descriptor played: none, play info 1$' || fail "repeat-bytes played something unsaved"
same_pixels pdn-menu.png pdn-repeat.png
differs ref-default.png pdn-menu.png
same_pixels ref-default.png forgetful.png
case_log forgetful | grep -q '^descriptor' && fail "a host without scripting was offered descriptors"

# Playing descriptor files: the recorded one in each play mode, out-of-range values and garbage. The host keeps
# nothing (forgetful), so what a run shows comes from the descriptor alone.
new_batch
play() { echo "--play-descriptor $1 --play-info $2"; }
printf 'vRad long 500\n' >radius-500.desc
add_case dont-display 0 picture.png dont-display.png $m $(play record.desc dont-display) --repeat $nodialog
add_case dont-display-menu 0 picture.png dont-display-menu.png $m $(play record.desc dont-display) $apply
add_case display 0 picture.png display.png $m $(play record.desc display) --repeat $apply
add_case silent 0 picture.png silent.png $m $(play record.desc silent) --repeat $nodialog
add_case silent-menu 0 picture.png silent-menu.png $m $(play record.desc silent) $nodialog
add_case silent-16 0 picture.png silent-16.png $m $(play record.desc silent) --repeat --depth 16 $nodialog
add_case silent-out-of-range 4 picture.png silent-out-of-range.png $m $(play radius-500.desc silent) --repeat $nodialog
# Silent play with nothing to play (a batch over a filter it never recorded, no settings kept): no window, the
# default preset rendered, in a menu run as in a repeat.
add_case silent-nothing 0 picture.png silent-nothing.png $m --play-info silent $nodialog
add_case silent-nothing-repeat 0 picture.png silent-nothing-repeat.png $m --play-info silent --repeat $nodialog
add_case dont-display-out-of-range 0 picture.png dont-display-out-of-range.png $m $(play radius-500.desc dont-display) --repeat $apply
# Garbage: each either renders what it validly says (without a dialog) or opens the dialog on the default preset.
garbage() {  # NAME VALID CONTENT
  printf '%b' "$3" >"$1.desc"
  if [ "$2" = valid ]; then
    add_case "$1" 0 picture.png "$1.png" $m $(play "$1.desc" dont-display) --repeat $nodialog
  else
    add_case "$1" 0 picture.png "$1.png" $m $(play "$1.desc" dont-display) --repeat $apply
  fi
}
garbage wrong-type invalid 'vRad doub 20\n'
garbage wrong-type-id invalid 'vTex TEXT 1\n'
garbage negative invalid 'vNoi long -1\n'
garbage toggle-value invalid 'vPrv long 3\n'
garbage off-pad invalid 'vLgt long 1340\n'
garbage too-many invalid "$(python3 -c 'print("zzzz long 1\\n" * 5000, end="")')"
garbage empty valid ''
garbage unknown-only valid 'Amnt doub 5\nzzzz long 99999\n0x00000000 0x00000000 0\n'
garbage partial valid 'vRad long 77\nvTex long 0xFFFFFFFF\n'
run_cases
check_statuses

same_pixels record.png dont-display.png
same_pixels record.png dont-display-menu.png
dialog_shown dont-display-menu
same_pixels record.png display.png
dialog_shown display
case_log display | grep -q '^descriptor recorded: 22 keys$' || fail "the played run recorded no descriptor"
same_pixels record.png silent.png
same_pixels record.png silent-menu.png
"$velquor" render picture.png ref-record-16.png --preset-file settings.bin --depth 16
same_pixels ref-record-16.png silent-16.png
log=$(case_log silent-out-of-range)
grep -q '^start: -30904' <<<"$log" || fail "a silent out-of-range descriptor did not end the run in the start selector"
grep -q '^error string: .*Radius' <<<"$log" || fail "no error string naming the parameter"
grep -q '^continue' <<<"$log" && fail "the image was filtered after the error"
[ -e silent-out-of-range.png ] && fail "an output was written after the error"
same_pixels ref-default.png dont-display-out-of-range.png
same_pixels ref-default.png silent-nothing.png
same_pixels ref-default.png silent-nothing-repeat.png
dialog_shown dont-display-out-of-range
for name in wrong-type wrong-type-id negative toggle-value off-pad too-many; do
  same_pixels ref-default.png "$name.png"
  dialog_shown "$name"
done
same_pixels ref-default.png empty.png
same_pixels ref-default.png unknown-only.png
"$velquor" render picture.png ref-partial.png --preset "Pink Stone" --set radius=77 --set textureId=0xFFFFFFFF
same_pixels ref-partial.png partial.png
[ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] && cat log.txt
grep -q '^rule:' log.txt && fail "a rule was broken: $(grep '^rule:' log.txt | head -n 3)"

[ "$failures" = 0 ] && echo "all descriptor checks passed ($arch)"
[ "$failures" = 0 ]
