#!/usr/bin/env bash
# Wine runs side by side, as ctest -j starts them: the run that ends first must not end the other (each has a prefix,
# a wineserver and an X server of its own), and a run stopped by a signal ends its Wine processes and removes its
# prefix. Usage: run_wine_isolation.sh RUNNER   (tools/run-wine.sh)
set -euo pipefail
runner=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
work=$(mktemp -d "${TMPDIR:-/tmp}/velquor-wine-isolation.XXXXXX")
trap 'rm -rf "$work"' EXIT
win() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# wait_for FILE SECONDS: until the file exists.
wait_for() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# The command line of a long run that says when it has started, then waits about 15 seconds.
long_command() { echo "echo started>$(win "$work/$1-started") & ping -n 16 127.0.0.1 >nul & echo $1-done"; }

# 1. A short run starts and ends while a long one runs: the long one still ends on its own, with its output.
bash "$runner" cmd /c "$(long_command long)" >"$work/long.txt" 2>&1 &
long=$!
wait_for "$work/long-started" 180 || fail "the long run never started"
short_status=0
bash "$runner" cmd /c "echo short-done" >"$work/short.txt" 2>&1 || short_status=$?
[ $short_status = 0 ] && grep -q short-done "$work/short.txt" || fail "the short run failed (status $short_status)"
long_status=0
wait $long || long_status=$?
[ $long_status = 0 ] && grep -q long-done "$work/long.txt" ||
  { fail "the long run was ended by the short run's cleanup (status $long_status)"; cat "$work/long.txt" >&2; }

# 2. A run stopped by a signal ends its Wine processes and removes its prefix at once.
bash "$runner" cmd /c "$(long_command stopped)" >"$work/stopped.txt" 2>&1 &
stopped=$!
wait_for "$work/stopped-started" 180 || fail "the run to stop never started"
prefix=$(grep -lx "$stopped" "$build"/wine-runs/prefix.*/.velquor-owner 2>/dev/null | head -n 1 || true)
[ -n "$prefix" ] || fail "the run to stop has no prefix of its own"
kill -TERM $stopped
stopped_status=0
wait $stopped || stopped_status=$?
[ $stopped_status -ne 0 ] || fail "a stopped run reported success"
grep -q stopped-done "$work/stopped.txt" && fail "the stopped run went on to its end"
[ -z "$prefix" ] || [ ! -e "$(dirname "$prefix")" ] || fail "the stopped run left its prefix $(dirname "$prefix")"

[ $failures = 0 ] && echo "wine runs side by side: OK"
exit $((failures > 0))
