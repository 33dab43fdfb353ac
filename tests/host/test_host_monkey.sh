#!/usr/bin/env bash
# Runs the test host's monkey under Wine for one architecture: RUNS runs of the filter's dialog with seeded random
# user actions (clicks, drags, keys, preset picks, saves and deletes, the texture viewer and editor, undo, resets,
# random settings; message boxes, the name prompt and file dialogs answered as a user would), each ending in Apply or
# Cancel. The host checks every run (result, no window left open, no thread left running) and the process's
# resources after all runs; here every applied run's output must hold exactly the pixels `velquor render` makes from
# the settings the run reports (the preset record it saved before Apply, with the textures added on the way). First,
# against fixture modules (tests/host/host_fixture_filter.*), the monkey must name a window no answer closes and a
# window left open after the run.
# Usage: test_host_monkey.sh x86_64|i686 WINDOWS_BUILD NATIVE_BUILD [RUNS] [SEED]
set -euo pipefail
runs=${4:-20}
seed=${5:-1}
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup monkey "$1" "$2" "$3"
module=$win/host/Velquor.8bf
fixture=$win/tests/host/HostFixture.8bf
require_files "$host" "$module" "$fixture" "$velquor"
cd "$work"
# The module writes its texture library, and the textures the monkey adds, beside itself: a copy of its own.
cp "$module" Velquor.8bf
"$velquor" sample in.png --size 160x100

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The monkey's own checks: a window that stays open whatever it is answered, a window left behind.
for mode in stuckbox leftover; do
  cp "$fixture" "HostFixture-$mode.8bf"
  fixture_status=0
  bash "$runner" "$host" "HostFixture-$mode.8bf" in.png --monkey 1 --seed 1 --monkey-actions 0 --timeout 60000 \
    >"fixture-$mode.txt" 2>&1 || fixture_status=$?
  sed -i 's/\r$//' "fixture-$mode.txt"
  case $mode in
    stuckbox) expected_fault='a popup "Stubborn" stays open after 12 answers' ;;
    leftover) expected_fault='a popup "Left over" is still open after the run' ;;
  esac
  if [ "$fixture_status" != 73 ] || ! grep -qF "monkey: run 1 fault: $expected_fault" "fixture-$mode.txt"; then
    fail "fixture $mode: status $fixture_status, expected 73 with the fault '$expected_fault'"
    cat "fixture-$mode.txt" >&2
  fi
done

limit=120000
[ "$arch" = i686 ] && limit=600000
status=0
bash "$runner" "$host" Velquor.8bf in.png out.png --monkey "$runs" --seed "$seed" --monkey-verbose --timeout $limit >log.txt 2>&1 ||
  status=$?
sed -i 's/\r$//' log.txt
[ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] && cat log.txt
grep "^monkey: $runs runs in" log.txt >&2 || fail "the monkey did not finish its runs"
[ "$status" = 0 ] || fail "the host's status is $status"
grep "^monkey: .*\(fault\|resources\):" log.txt >&2 || true

# Every applied run: the settings it reports, rendered natively, give its output's pixels.
compared=0
while read -r run record output textures; do
  python3 -c 'import sys; open(sys.argv[2], "wb").write(bytes.fromhex(sys.argv[1]))' "$record" "settings-$run.bin"
  libraries=()
  if [ "$textures" != - ]; then
    IFS=, read -r -a files <<<"$textures"
    for f in "${files[@]}"; do libraries+=(--library "$f"); done
  fi
  if [ ! -f "$output" ]; then
    fail "run $run applied but wrote no $output"
    continue
  fi
  if ! "$velquor" render in.png "ref-$run.png" --preset-file "settings-$run.bin" "${libraries[@]}" 2>render.txt; then
    fail "run $run: velquor render refused the reported settings: $(cat render.txt)"
    continue
  fi
  python3 "$root/tests/host/same_pixels.py" "ref-$run.png" "$output" ||
    fail "run $run: the output differs from velquor render with the settings $record"
  compared=$((compared + 1))
done < <(sed -n 's/^monkey: run \([0-9]*\) settings \([0-9a-f]*\) output \(.*\) textures \(.*\)$/\1 \2 \3 \4/p' log.txt)
[ $compared -gt 0 ] || fail "no applied run to compare"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed; the host's log follows" >&2
  [ "${VELQUOR_TEST_VERBOSE:-0}" = 1 ] || grep -v "^\(parameters\|prepare\|start\|finish\|callbacks\|module\|record\): " log.txt >&2
  exit 1
fi
echo "test host monkey ($arch): $runs runs with seed $seed passed, $compared applied outputs equal velquor render's"
