#!/usr/bin/env bash
# Runs the test host (tools/test_host) under Wine for one architecture, in one Wine process with a case list:
# first against the fixture modules (tests/host/host_fixture_filter.*), whose faults the host must catch, then
# against the plug-in module: Apply with the default preset writes exactly what `velquor render` writes with Pink
# Stone, cancel, host abort, missing buffers, too few planes, odd records, 16-bit documents, and repeated runs leave
# the process's objects, handles and memory where the first run left them.
# Usage: test_host_runs.sh x86_64|i686 WINDOWS_BUILD NATIVE_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup host "$1" "$2" "$3"
fixtures=$win/tests/host
module=$win/host/Velquor.8bf
require_files "$host" "$fixtures/HostFixture.8bf" "$module" "$velquor"
cd "$work"
# A copy of the module in the run's own folder: the module writes its texture library beside itself, and other tests
# load the built one at the same time.
cp "$module" "$work/Velquor.8bf"
module=$work/Velquor.8bf

# Repeated runs: many on x86_64; fewer under 32-bit Wine, where qemu makes every run slow. Editors either unload a
# filter after each run or keep it loaded: both ways are run.
repeat=50
repeat_kept=20
if [ "$arch" = i686 ]; then
  repeat=12
  repeat_kept=6
fi
# How much the private bytes may grow from the first run to the last: allocator caches and heap fragments, far
# below what one leaked run leaves (its work planes alone are 20 bytes a pixel, 640 KB for the picture used).
memory_slack=$((2 * 1024 * 1024))

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A grey mask: a vertical ramp with a fully selected band.
write_mask() {  # FILE WIDTH HEIGHT
  python3 - "$@" <<'EOF'
import struct, sys, zlib
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rows = b"".join(b"\0" + bytes(255 if w // 3 <= x < w // 2 else (x * 255) // max(1, w - 1) for x in range(w))
                for y in range(h))
chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0)) +
                       chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
EOF
}

# WIDTH HEIGHT of a PNG file, from its header.
png_size() {
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24])) if d[:8]==b"\x89PNG\r\n\x1a\n" else print("none")' "$1"
}

# The case list: one line per case, the exit status each must give, and names for the cases checked further.
: >cases.txt
expected=()
declare -A case_no
add_case() {  # NAME|- STATUS ARGS...
  expected+=("$2")
  [ "$1" = - ] || case_no[$1]=${#expected[@]}
  shift 2
  echo "$*" >>cases.txt
}

# Pictures.
"$velquor" sample small.png --size 64x48
"$velquor" sample small-alpha.png --size 64x48 --alpha
write_mask small-mask.png 64 48

# --- The host's own checks, against the fixture module (it inverts the colour planes). ---
for mode in dialog picker overrun inputwrite endless thread noresult probe; do
  cp "$fixtures/HostFixture.8bf" "HostFixture-$mode.8bf"
done
fx="--module $fixtures/HostFixture.8bf"
add_case - 0 small.png inv1.png $fx
add_case - 0 inv1.png inv2.png $fx
add_case - 0 inv2.png inv3.png $fx
add_case - 0 small.png inv-pad.png $fx --pad-rows 5 --out-stride 0
add_case - 0 small.png inv-stride.png $fx --out-stride 250
add_case - 0 small-alpha.png inv-alpha.png $fx
add_case - 0 small.png inv-mask.png $fx --mask small-mask.png
add_case fixture-abort 1 small.png $fx --abort-after 5
add_case - 3 small.png $fx --planes 2
add_case - 2 small.png $fx --null-input
add_case - 2 small.png $fx --null-output
add_case - 2 small.png $fx --mask small-mask.png --null-mask
add_case fixture-picker 0 small.png --module HostFixture-picker.8bf --picker-colour 102030
add_case - 0 small.png dialog-apply.png --module HostFixture-dialog.8bf --apply-after 200
add_case fixture-cancel 1 small.png dialog-cancel.png --module HostFixture-dialog.8bf --cancel-after 200
add_case fixture-command 4 small.png --module HostFixture-dialog.8bf --command 200:5
add_case - 0 small.png --module HostFixture-dialog.8bf --screenshot 100:dialog.png --apply-after 600
add_case fixture-bench 72 small.png --module HostFixture-dialog.8bf --bench --timeout 1500
add_case fixture-click 4 small.png --module HostFixture-dialog.8bf --click 300:9,5
add_case fixture-overrun 69 small.png wrote-past.png --module HostFixture-overrun.8bf
add_case - 69 small.png --module HostFixture-inputwrite.8bf
add_case fixture-endless 69 small.png --module HostFixture-endless.8bf --max-continue 20
add_case fixture-thread 69 small.png --module HostFixture-thread.8bf
add_case - 69 small.png --module HostFixture-noresult.8bf
add_case - 66 small.png --module $fixtures/HostFixtureKIND_OTHER.8bf
add_case - 66 small.png --module $fixtures/HostFixtureOTHER_ENTRY.8bf
add_case - 66 small.png --module $fixtures/HostFixtureUNPADDED.8bf
add_case - 65 small.png --module missing.8bf
add_case fixture-runs 0 small.png $fx --runs 5 --report-resources
# The layout questions and a change of screen (the probe answers as tools/test_host/dialog_probe.h describes).
add_case fixture-probe 0 small.png --module HostFixture-probe.8bf --control-bounds 200:probe-before.txt \
  --dpi-change 300:192 --control-bounds 400:probe-after.txt --apply-after 500
add_case fixture-no-preset 67 small.png --module HostFixture-probe.8bf --pick-preset 200:Nothing --apply-after 400

# --- The plug-in module. ---
"$velquor" sample picture.png --size 320x200
"$velquor" sample picture-alpha.png --size 320x200 --alpha
"$velquor" sample large.png --size 800x520
write_mask picture-mask.png 320 200
"$velquor" render picture.png ref-picture.png --preset "Pink Stone"
"$velquor" render picture-alpha.png ref-picture-alpha.png --preset "Pink Stone"
"$velquor" render picture.png ref-picture-mask.png --preset "Pink Stone" --mask picture-mask.png
"$velquor" render large.png ref-large.png --preset "Pink Stone"
"$velquor" sample runs.png --size 160x100

limit=60000
[ "$arch" = i686 ] && limit=300000
m="--module $module --timeout $limit"
apply="--apply-after 300"
add_case module-first 0 picture.png out-picture.png $m $apply
add_case - 0 picture-alpha.png out-picture-alpha.png $m $apply
add_case - 0 picture.png out-picture-mask.png $m $apply --mask picture-mask.png
add_case - 0 large.png out-large.png $m $apply
add_case - 0 picture.png out-pad.png $m $apply --pad-rows 13 --out-stride 0
add_case - 0 picture.png out-stride.png $m $apply --out-stride 1000
add_case - 0 picture.png out-bare.png $m $apply --no-callbacks --no-color-picker --no-platform-data
add_case module-cancel 1 picture.png cancelled.png $m --cancel-after 300
add_case - 1 picture.png aborted.png $m $apply --abort-after 2
add_case - 2 picture.png $m $apply --null-input
add_case - 2 picture.png $m $apply --null-output
add_case - 2 picture.png $m $apply --mask picture-mask.png --null-mask
add_case - 3 picture.png $m $apply --planes 2
add_case - 0 picture.png $m $apply --planes 5
add_case - 0 picture.png $m $apply --planes 3 --filter-case 4
add_case - 0 picture.png $m $apply --claim-size 1x1
add_case - 0 picture.png $m $apply --claim-size 1x1200
add_case - 0 picture.png $m $apply --claim-size 0x0
add_case module-runs 0 runs.png $m --command 150:197 --apply-after 400 --runs $repeat --report-resources
add_case module-runs-kept 0 runs.png $m --command 150:197 --apply-after 400 --runs $repeat_kept --keep-loaded \
  --report-resources
if [ "$arch" = i686 ]; then
  # Work planes of 20 bytes a pixel do not fit in a 32-bit process: -108, and nothing is written.
  add_case - 2 picture.png too-large.png $m $apply --claim-size 9000x9000
fi

# --- 16-bit documents (RGB48, samples 0-32768): the same bytes as `velquor render` at 16 bits, whatever the host's
# rows, depth field or preset; what the mask leaves unselected is the input's own samples; strides that count samples
# and depths other than 8 and 16 refused; a module whose property list lacks RGB48 is not offered 16-bit documents. ---
pictures16="python3 $root/tests/host/sixteen_bit_pictures.py"
$pictures16 picture p16.png 320 200
$pictures16 picture p16-alpha.png 320 200 alpha
$pictures16 mask mask16.png 320 200
"$velquor" render p16.png ref16.png --preset "Pink Stone"
"$velquor" render p16-alpha.png ref16-alpha.png --preset "Pink Stone"
"$velquor" render p16.png ref16-mask.png --preset "Pink Stone" --mask mask16.png
"$velquor" render p16-alpha.png ref16-alpha-mask.png --preset "Pink Stone" --mask mask16.png
"$velquor" render picture.png ref16-from8.png --preset "Pink Stone" --depth 16
presets16="Metallic Cellular"
for preset in $presets16; do "$velquor" render p16.png "ref16-$preset.png" --preset "$preset"; done
d16="--depth 16"
add_case - 0 p16.png out16.png $m $apply $d16
add_case - 0 p16-alpha.png out16-alpha.png $m $apply $d16
add_case - 0 p16.png out16-mask.png $m $apply $d16 --mask mask16.png
add_case - 0 p16-alpha.png out16-alpha-mask.png $m $apply $d16 --mask mask16.png
add_case - 0 picture.png out16-from8.png $m $apply $d16
add_case - 0 p16.png out16-pad.png $m $apply $d16 --pad-rows 14 --out-stride 0
add_case - 0 p16.png out16-stride.png $m $apply $d16 --out-stride 2002
add_case - 0 p16.png out16-field0.png $m $apply $d16 --depth-field 0  # the image mode tells
for preset in $presets16; do
  add_case - 0 p16.png "out16-$preset.png" $m $d16 --pick-preset "300:$preset" --apply-after 600
done
add_case module16-short 2 p16.png short16.png $m $apply $d16 --short-stride
# Rows of an odd number of bytes put samples off 2-byte boundaries: refused before the dialog opens.
add_case module16-odd 2 p16.png odd16.png $m $apply $d16 --pad-rows 13
add_case module16-depth32 4 p16.png depth32.png $m $apply $d16 --depth-field 32
add_case fixture16 66 small.png $fx $d16
# The dialog on a 16-bit document: its preview is the 8-bit document's, pixel for pixel (the picture's 8-bit levels
# raised to 16 bits and rounded back), but for the meter of the last render's time.
add_case - 0 picture.png $m --control-bounds 300:look8.txt --screenshot 1500:look8.png --apply-after 1700
add_case - 0 picture.png $m $d16 --control-bounds 300:look16.txt --screenshot 1500:look16.png --apply-after 1700

status=0
bash "$runner" "$host" --cases cases.txt >log.txt 2>&1 || status=$?
sed -i 's/\r$//' log.txt  # the Windows runtime ends its lines with CR LF
[ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] && cat log.txt

# The lines a case printed, from its header to its status; whether they hold a line matching a pattern.
case_log() { local n=${case_no[$1]:-$1}; sed -n "/^case $n: /,/^case $n: status [0-9]*$/p" log.txt; }
case_has() { grep -q -- "$2" <<<"$(case_log "$1")"; }

for i in "${!expected[@]}"; do
  n=$((i + 1))
  got=$(sed -n "s/^case $n: status \([0-9]*\)$/\1/p" log.txt)
  if [ "$got" != "${expected[$i]}" ]; then
    fail "case $n ($(sed -n "${n}p" cases.txt)): status ${got:-none}, expected ${expected[$i]}"
    case_log "$n" | tail -n 15 >&2
  fi
done

same() {  # A B: identical files
  if ! cmp -s "$1" "$2"; then fail "$2 differs from $1"; fi
}

# A B: the same picture (size, colour type and every pixel byte); the two programs' PNG writers compress differently.
same_pixels() {
  python3 "$root/tests/host/same_pixels.py" "$1" "$2" || fail "$2 differs from $1 in its pixels"
}

# Fixture: inverting twice gives back the first output; strides and padding change nothing; the mask does.
same inv1.png inv3.png
same inv1.png inv-pad.png
same inv1.png inv-stride.png
same inv1.png dialog-apply.png
cmp -s inv1.png inv-mask.png && fail "the mask changed nothing"
cmp -s inv1.png inv2.png && fail "inverting changed nothing"
[ -f dialog-cancel.png ] && fail "a cancelled run wrote its output"
[ -f wrote-past.png ] && fail "a run that broke a rule wrote its output"
case_has fixture-abort "answered abort" || fail "abortProc never answered true"
case_has fixture-picker "colour picker 1$" || fail "the colour picker was not counted"
case_has fixture-cancel "^continue 1: -128 in=0,0,48,64 out=0,0,48,64" ||
  fail "a cancelled run's rectangles are not reported as the module left them"
case_has fixture-command "^result: -5$" || fail "the posted command did not reach the dialog"
read -r w h < <(png_size dialog.png 2>/dev/null || echo none)
[ "${w:-none}" != none ] && [ "$w" -gt 100 ] && [ "$h" -gt 50 ] || fail "no screenshot of the dialog (${w:-none} ${h:-})"
case_has fixture-click "^result: -9$" || fail "the click did not reach the dialog at its point"
case_has fixture-bench "^bench: first preview on screen" || fail "the dialog's first paint was not timed"
# Before the change: the three controls, the preset list, the client area and the DPI of a 96-DPI screen; after it:
# control 0 at twice its place, the suggested window (control 1) the old one (control 2) at twice its size from the
# same corner, and the dialog's answer 192.
probe_line() { grep "^$1 " "$2" 2>/dev/null | head -n 1 | cut -d' ' -f2-; }
[ "$(probe_line control probe-before.txt)" = "0 1 10 20 30 40" ] && [ "$(grep -c '^control ' probe-before.txt)" = 3 ] &&
  [ "$(probe_line dpi probe-before.txt)" = 96 ] && grep -q '^child 1033 ' probe-before.txt &&
  grep -q '^client [1-9][0-9]* [1-9][0-9]*$' probe-before.txt ||
  fail "the layout file before the change: $(tr '\n' ';' <probe-before.txt 2>/dev/null)"
read -r _ _ _ sl st sr sb < <(grep '^control 1 ' probe-after.txt 2>/dev/null || echo x)
read -r _ _ _ wl wt wr wb < <(grep '^control 2 ' probe-after.txt 2>/dev/null || echo x)
[ "$(probe_line control probe-after.txt)" = "0 1 20 40 60 80" ] && [ "$(probe_line dpi probe-after.txt)" = 192 ] &&
  [ "$sl $st" = "$wl $wt" ] && [ $((sr - sl)) = $((2 * (wr - wl))) ] && [ $((sb - st)) = $((2 * (wb - wt))) ] ||
  fail "WM_DPICHANGED to 192: $(tr '\n' ';' <probe-after.txt 2>/dev/null)"
case_has fixture-no-preset "no such entry in the preset list" || fail "--pick-preset of a missing name was not named"
case_has fixture-overrun "^rule: the module wrote outside the output rows" || fail "overrun not named"
case_has fixture-endless "^rule: the rectangles are still not empty after 20" || fail "endless loop not named"
case_has fixture-thread "^rule: 1 thread(s) of the module" || fail "lingering thread not named"

# Repeated runs keep what the process holds: no object, handle or thread more after the last run than after the
# first, private bytes within the slack.
check_growth() {  # CASE
  local line
  line=$(case_log "$1" | grep "^resources: growth after run 1:" || true)
  if [ -z "$line" ]; then
    fail "case $1 reported no resources"
    return
  fi
  echo "case $1: $line" >&2
  read -r gdi user handles threads private < <(sed 's/.*gdi \([-+0-9]*\) user \([-+0-9]*\) handles \([-+0-9]*\) threads \([-+0-9]*\) private \([-+0-9]*\)/\1 \2 \3 \4 \5/' <<<"$line")
  for v in "gdi:$gdi" "user:$user" "threads:$threads"; do
    [ "${v#*:}" -le 0 ] || fail "case $1: ${v%%:*} grew by ${v#*:} over the runs"
  done
  # Kernel handles: the system may open one of its own once, at any run (seen once in dozens of runs under Wine on a
  # loaded machine, after run 13 of 50). A leak grows with the runs: no more than one handle over all the runs, and
  # none over their second half.
  local counts middle last
  mapfile -t counts < <(case_log "$1" | sed -n 's/^resources: run [0-9]*: .* handles=\([0-9]*\) .*/\1/p')
  if [ ${#counts[@]} -ge 2 ]; then
    middle=${counts[$(((${#counts[@]} - 1) / 2))]}
    last=${counts[-1]}
    [ "$handles" -le 1 ] && [ "$last" -le "$middle" ] ||
      fail "case $1: handles grew by $handles over the runs ($((last - middle)) over the second half)"
  else
    [ "$handles" -le 0 ] || fail "case $1: handles grew by $handles over the runs"
  fi
  case_log "$1" | grep "^resources: by type:" >&2 || true
  [ "$private" -le $memory_slack ] || fail "case $1: private bytes grew by $private (allowed $memory_slack)"
}
check_growth fixture-runs

# The plug-in: the same pixels as the command-line tool with Pink Stone, however the host lays out its rows.
same_pixels ref-picture.png out-picture.png
same_pixels ref-picture-alpha.png out-picture-alpha.png
same_pixels ref-picture-mask.png out-picture-mask.png
same_pixels ref-large.png out-large.png
same_pixels ref-picture.png out-pad.png
same_pixels ref-picture.png out-stride.png
same_pixels ref-picture.png out-bare.png
[ -f cancelled.png ] && fail "a cancelled run wrote its output"
[ -f aborted.png ] && fail "an aborted run wrote its output"
[ -f too-large.png ] && fail "a run without memory wrote its output"
case_has module-cancel "^continue 1: -128 in=0,0,200,320 out=0,0,200,320" ||
  fail "cancel cleared the rectangles"
check_growth module-runs
check_growth module-runs-kept

# 16-bit documents.
same_pixels ref16.png out16.png
same_pixels ref16-alpha.png out16-alpha.png
same_pixels ref16-mask.png out16-mask.png
same_pixels ref16-alpha-mask.png out16-alpha-mask.png
same_pixels ref16-from8.png out16-from8.png
same_pixels ref16.png out16-pad.png
same_pixels ref16.png out16-stride.png
same_pixels ref16.png out16-field0.png
for preset in $presets16; do same_pixels "ref16-$preset.png" "out16-$preset.png"; done
for masked in "p16.png out16-mask.png" "p16-alpha.png out16-alpha-mask.png"; do
  python3 "$root/tests/host/sixteen_bit_pictures.py" untouched $masked mask16.png ||
    fail "${masked#* }: the unselected pixels are not the input's"
done
[ -f short16.png ] && fail "a run over rows that count samples wrote its output"
[ -f odd16.png ] && fail "a run over rows of an odd number of bytes wrote its output"
case_has module16-odd "^continue 1: -108 " || fail "16-bit rows of an odd number of bytes were not refused with -108"
case_has module16-short "^continue 1: -108 " || fail "inRowBytes counting samples was not refused with -108"
[ -f depth32.png ] && fail "a 32-bit depth was rendered"
case_has module16-depth32 "^start: -30101 " || fail "a 32-bit depth was not refused by the start selector"
case_has fixture16 "does not enable RGB48" || fail "a module without RGB48 in its property list was offered 16 bits"
meter=$(awk '$1 == "control" && $2 == 46 { print $4 - 1 "," $5 - 1 "," $6 + 2 "," $7 + 2 }' look8.txt 2>/dev/null)
if [ -z "$meter" ] || ! cmp -s look8.txt look16.txt; then
  fail "the dialog's layout on a 16-bit document: $(diff look8.txt look16.txt 2>&1 | head -n 4 | tr '\n' ';')"
elif ! python3 "$root/tests/host/same_pixels.py" look8.png look16.png --except "$meter"; then
  fail "the dialog on a 16-bit document does not show the 8-bit document's preview"
fi

# --dpi: the host starts itself again with LogPixels at 144 in the run's prefix, per-monitor aware, and puts the value
# back, so that a run at 96 in the same prefix goes on at once.
mkdir prefix
dpi_run() {  # DPI
  local s=0
  VELQUOR_WINEPREFIX=$work/prefix bash "$runner" "$host" HostFixture-probe.8bf small.png --dpi "$1" \
    --control-bounds "200:probe-$1.txt" --apply-after 400 >"dpi-$1.txt" 2>&1 || s=$?
  sed -i 's/\r$//' "dpi-$1.txt"
  [ $s = 0 ] || { fail "the run at --dpi $1 ended with status $s"; cat "dpi-$1.txt" >&2; }
}
dpi_run 144
dpi_run 96
grep -q "^dpi: LogPixels 144 for this run (was absent, 96); starting again$" dpi-144.txt &&
  grep -q "^dpi: awareness per-monitor v[12]" dpi-144.txt && grep -q "^dpi: the host's window is at 144$" dpi-144.txt &&
  grep -q "^dpi: LogPixels absent, 96 again$" dpi-144.txt && [ "$(probe_line dpi probe-144.txt)" = 144 ] ||
  fail "--dpi 144: $(grep '^dpi' dpi-144.txt | tr '\n' ';') probe: $(probe_line dpi probe-144.txt)"
! grep -q "starting again" dpi-96.txt && grep -q "^dpi: the host's window is at 96$" dpi-96.txt &&
  [ "$(probe_line dpi probe-96.txt)" = 96 ] || fail "--dpi 96 after --dpi 144: $(grep '^dpi' dpi-96.txt | tr '\n' ';')"

if [ "$arch" = x86_64 ]; then
  # A crash inside the module ends the host with its own status and names the module.
  cp "$fixtures/HostFixture.8bf" HostFixture-crash.8bf
  crash=0
  bash "$runner" "$host" HostFixture-crash.8bf small.png >crash.txt 2>&1 || crash=$?
  sed -i 's/\r$//' crash.txt
  [ $crash = 71 ] && grep -q "^crash: exception 0xC0000005 .*HostFixture-crash.8bf" crash.txt ||
    { fail "a crash in the module gave status $crash"; cat crash.txt >&2; }
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed; the host's log follows" >&2
  [ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] || cat log.txt >&2
  exit 1
fi
echo "test host ($arch): ${#expected[@]} cases as expected (host status $status)"
