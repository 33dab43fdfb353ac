#!/usr/bin/env bash
# Record fuzzing in the test host (velquor-host --fuzz-records): runs over records drawn at random, against the test
# copy of the module whose dialog answers without a window, so that every run goes straight to the final render.
# Each run must end with a result that fits its record, without a crash or a write outside the output, and the
# process must not grow over the second half of the runs. Seed 7 holds a host that claims a larger picture than its
# buffers (run 342: rows long enough, too few of them), which the module once rendered past the output.
# Usage: record_fuzz_runs.sh x86_64|i686 WINDOWS_BUILD   (VELQUOR_FUZZ_RUNS=N: N runs a seed instead)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/host/host_script_setup.sh"
host_script_setup fuzz "$1" "$2"
module=$win/tests/host/VelquorEntryFaults.8bf
require_files "$host" "$module"
cd "$work"
# The module writes its texture library beside itself: a copy of its own.
cp "$module" VelquorEntryFaults.8bf

# Kept loaded (as most editors do) and loaded for every run; fewer runs under 32-bit Wine, where qemu is slow.
if [ "$arch" = i686 ]; then
  runs=(7:${VELQUOR_FUZZ_RUNS:-350}:--keep-loaded 3:${VELQUOR_FUZZ_RUNS:-30}:)
else
  runs=(7:${VELQUOR_FUZZ_RUNS:-1000}:--keep-loaded 3:${VELQUOR_FUZZ_RUNS:-100}:)
fi
failures=0
for planned in "${runs[@]}"; do
  IFS=: read -r seed n flag <<<"$planned"
  log=fuzz-$seed.txt
  status=0
  bash "$runner" "$host" VelquorEntryFaults.8bf --fuzz-records "$n" --seed "$seed" $flag >"$log" 2>&1 || status=$?
  summary=$(grep -a '^fuzz: [0-9]* runs' "$log" || true)
  echo "seed $seed, $n runs ${flag:-(loaded for each run)}: status $status; ${summary:-no summary}"
  grep -a -E '^fuzz FAIL|^fuzz: growth|^fuzz: by type|^crash' "$log" | head -20 || true
  if [ "$status" != 0 ] || ! tr -d "\r" <"$log" | grep -aq "failures: 0$"; then
    echo "FAIL: seed $seed; the end of the log:" >&2
    tail -n 30 "$log" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ]
