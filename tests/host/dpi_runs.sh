#!/usr/bin/env bash
# The dialog on scaled screens, through the test host's --dpi under Wine (the prefix's LogPixels and a per-monitor
# aware thread, as Photoshop runs a plug-in that says it is monitor scaling aware). At every DPI d, with s = d / 96:
#  - layout: the client area is Px(905) x Px(643) and every control's rectangle is Px of its 96-DPI rectangle, edge by
#    edge (Px: v * s rounded half away from zero, velquor::ScreenScale::Px), as the dialog reports them through the
#    registered message Velquor.ControlBounds; its child windows (preset list, name box, focus button) within 1 pixel;
#  - input: a preset picked in the list, a slider's knob dragged, a texture picked in the viewer, a second knob
#    dragged and undone, each at Px of the place the 96-DPI dialog has it, then Apply: the same output bytes at every
#    DPI, and the pixels `velquor render` gives for those settings;
#  - a change of screen in the middle of a session (WM_DPICHANGED from 96 to 192, and from 192 to 144): the settings
#    and the undo history survive (a knob dragged before the change is undone after it, at the new scale's place),
#    the output is the one the same actions give without the change, and the layout is the new scale's;
#  - however the dialog came to a screen (opened there, or moved there over other scales), it is the dialog opened
#    there: the same rectangles, the same font in every child window, the same pixels of the client area.
# The i686 run under qemu is slow: 96 and 192 DPI only, and only the change from 96 to 192.
# Usage: dpi_runs.sh x86_64|i686 WINDOWS_BUILD NATIVE_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup dpi "$1" "$2" "$3"
require_files "$host" "$win/host/Velquor.8bf" "$velquor"
cd "$work"
cp "$win/host/Velquor.8bf" Velquor.8bf

. "$root/tests/host/host_cases.sh"

"$velquor" sample picture.png --size 120x90
# The dialog at 192 DPI needs a screen of at least Px(1000) x Px(740) (2000 x 1480), as on a 4K monitor at 200 %.
export VELQUOR_XVFB_SCREEN=${VELQUOR_XVFB_SCREEN:-2560x1600x24}

if [ "$arch" = i686 ]; then
  dpis="96 192"
  first=9000 step=2500  # the first action once the dialog surely shows its first preview; then one a step
else
  dpis="96 144 192"
  first=2500 step=700
fi

# Px for the non-negative coordinates used here; "X,Y" of a 96-DPI point at a DPI.
px() { echo $(((2 * $1 * $2 + 96) / 192)); }
at_dpi() { echo "$(px "$1" "$3"),$(px "$2" "$3")"; }
# The time of action number N.
at() { echo $((first + $1 * step)); }

# Places in the 96-DPI dialog (the monkey's table, tools/test_host/monkey_actions.cpp): the sliders run 0-100 over
# 100 pixels, the Refraction slider from x 700 at y 435, the Radius slider from x 625 at y 311; the surface texture's
# selector at 642,93; undo at 630,567. The viewer's grid starts at 23,49 with a 46-pixel pitch and a 2-pixel margin,
# so cell 3 of the first row (Background 05, the collection's fourth entry) has its middle at 185,73.
# Metallic: radius 40, refraction 80. Pink Stone: radius 20, refraction 80.
background05=0x85AD67ED
m="--module Velquor.8bf"

# Layout, then the preset, a drag, the viewer, a drag undone; Apply.
actions_case() {  # DPI
  local d=$1
  add_case "actions-$d" 0 picture.png "actions-$d.png" $m --control-bounds "$(at 0):layout-$d.txt" \
    --pick-preset "$(at 1):Metallic" \
    --drag "$(at 2):$(at_dpi 780 435 "$d"):$(at_dpi 760 435 "$d")" \
    --click "$(at 3):$(at_dpi 642 93 "$d")" --click "$(at 4):$(at_dpi 185 73 "$d")" \
    --drag "$(at 5):$(at_dpi 665 311 "$d"):$(at_dpi 695 311 "$d")" \
    --click "$(at 6):$(at_dpi 630 567 "$d")" --apply-after "$(at 7)" --timeout "$(at 20)"
}
# Pink Stone's Refraction 80 -> 60 and Radius 20 -> 50 at DPI FROM, the screen changes to TO (none: no change), the
# Radius drag is undone at TO's scale; Apply.
change_case() {  # NAME FROM TO
  local from=$2 to=$3 change=() undo_dpi=$2
  if [ "$to" != none ]; then
    change=(--dpi-change "$(at 2):$to" --control-bounds "$(at 3):$1-layout.txt")
    undo_dpi=$to
  fi
  add_case "$1" 0 picture.png "$1.png" $m \
    --drag "$(at 0):$(at_dpi 780 435 "$from"):$(at_dpi 760 435 "$from")" \
    --drag "$(at 1):$(at_dpi 645 311 "$from"):$(at_dpi 675 311 "$from")" "${change[@]}" \
    --click "$(at 4):$(at_dpi 630 567 "$undo_dpi")" --apply-after "$(at 5)" --timeout "$(at 20)"
}

# The dialog after moves to screens of the DPIs TO... in turn (none: opened and left where it is), looked at once the
# last screen's preview is drawn: its layout with every child's font, and the client area's pixels; Apply.
look_case() {  # NAME TO...
  local name=$1 n=1 moves=()
  shift
  for to in "$@"; do moves+=(--dpi-change "$(at $n):$to"); n=$((n + 1)); done
  add_case "$name" 0 picture.png "$name-out.png" $m "${moves[@]}" --control-bounds "$(at $((n + 2))):$name-layout.txt" \
    --screenshot "$(at $((n + 2))):$name.png" --apply-after "$(at $((n + 3)))" --timeout "$(at 20)"
}

for d in $dpis; do
  new_batch
  actions_case "$d"
  if [ "$d" = 96 ]; then
    change_case unchanged 96 none
    change_case change-96-192 96 192
  elif [ "$d" = 192 ] && [ "$arch" != i686 ]; then
    change_case change-192-144 192 144
  fi
  if [ "$arch" != i686 ]; then
    case $d in
      96) look_case look-96 && look_case look-96-144-192-96 144 192 96 && look_case look-96-144 144 ;;
      144) look_case look-144 && look_case look-144-96 96 ;;
      192) look_case look-192-96 96 && look_case look-192-144 144 && look_case look-192-120-168-96 120 168 96 ;;
    esac
  fi
  started=$(date +%s)
  bash "$runner" "$host" --dpi "$d" --cases cases.txt >log.txt 2>&1 || status=$?
  sed -i 's/\r$//' log.txt
  cp log.txt "log-$d.txt"
  echo "$d DPI: $(($(date +%s) - started)) s"
  check_statuses
  grep -q "^dpi: awareness per-monitor v[12]" log.txt || fail "$d DPI: no per-monitor awareness: $(grep '^dpi:' log.txt | head -n 3)"
  grep -q "^dpi: the host's window is at $d$" log.txt || fail "$d DPI: the host's window is not at $d DPI"
  grep -q '^rule:' log.txt && fail "$d DPI: a rule was broken: $(grep '^rule:' log.txt | head -n 3)"
  grep -q 'never found a dialog' log.txt && fail "$d DPI: an action found no dialog"
  [ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] && cat log.txt
done
[ "$status" = 0 ] || fail "a host run ended with status $status"

layout() {  # BASE SCALED DPI
  if [ ! -f "$2" ]; then
    fail "no layout file $2"
  elif ! python3 "$root/tests/host/dpi_layout_check.py" "$1" "$2" "$3"; then
    fail "$2 is not the 96-DPI layout scaled to $3 DPI"
  fi
}
same_bytes() { cmp -s "$1" "$2" || fail "$2 is not byte for byte $1"; }

for d in $dpis; do
  layout layout-96.txt "layout-$d.txt" "$d"
  [ "$d" = 96 ] || same_bytes actions-96.png "actions-$d.png"
done
"$velquor" render picture.png ref-actions.png --preset Metallic --set refraction=60 --set textureId=$background05
same_pixels ref-actions.png actions-96.png

"$velquor" render picture.png ref-change.png --preset "Pink Stone" --set refraction=60
same_pixels ref-change.png unchanged.png
same_bytes unchanged.png change-96-192.png
layout layout-96.txt change-96-192-layout.txt 192
if [ "$arch" != i686 ]; then
  same_bytes unchanged.png change-192-144.png
  layout layout-96.txt change-192-144-layout.txt 144
fi

# However the dialog came to a screen, it is the dialog opened there: the same rectangles and fonts, the same pixels.
same_look() {  # OPENED MOVED
  if ! cmp -s "$1-layout.txt" "$2-layout.txt"; then
    fail "$2: the layout is not the one of $1: $(diff "$1-layout.txt" "$2-layout.txt" | grep '^[<>]' | head -n 6 | tr '\n' ';')"
  fi
  # The performance meter (control 46, with its frame) shows the last render's time: the rest of the client area
  # must be the same.
  # Wine sizes a combo box's drop-down button by the DPI the system started at, not by its window's (Windows sizes it
  # for the window's DPI), so a dialog moved from a screen of another system DPI has a button of another width: the
  # preset list's right end (child 1033, the widest button a 200 % system gives and its frame) is left out too.
  local meter button
  meter=$(awk '$1 == "control" && $2 == 46 { print $4 - 1 "," $5 - 1 "," $6 + 2 "," $7 + 2 }' "$1-layout.txt")
  button=$(awk '$1 == "child" && $2 == 1033 { print $5 - 40 "," $4 "," $5 "," $6 }' "$1-layout.txt")
  python3 "$root/tests/host/same_pixels.py" "$1.png" "$2.png" --except "${meter:-0,0,0,0}" \
    --except "${button:-0,0,0,0}" ||
    fail "$2.png differs from $1.png in its pixels"
}
if [ "$arch" != i686 ]; then
  for moved in look-96-144-192-96 look-144-96 look-192-96 look-192-120-168-96; do same_look look-96 "$moved"; done
  for moved in look-96-144 look-192-144; do same_look look-144 "$moved"; done
fi

[ "$failures" = 0 ] && echo "all DPI checks passed ($arch: $dpis)"
[ "$failures" = 0 ]
