# Sourced by the scripts that give the test host a list of cases (repeat_runs.sh, descriptor_runs.sh), after
# host_script_setup: the case list (cases.txt), each case's expected status and name, the run of the list under
# Wine (log.txt), its statuses checked, a case's part of the log, picture comparisons, and the count of failures.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
same_pixels() { python3 "$root/tests/host/same_pixels.py" "$1" "$2" || fail "$2 differs from $1 in its pixels"; }
differs() { python3 "$root/tests/host/same_pixels.py" "$1" "$2" && fail "$2 is the same picture as $1"; true; }

# A new, empty list of cases.
new_batch() {
  : >cases.txt
  expected=()
  unset case_no
  declare -gA case_no
}
new_batch
add_case() {  # NAME STATUS ARGS...
  expected+=("$2")
  case_no[$1]=${#expected[@]}
  shift 2
  echo "$*" >>cases.txt
}
status=0
run_cases() { bash "$runner" "$host" --cases cases.txt >log.txt 2>&1 || status=$?; sed -i 's/\r$//' log.txt; }
case_log() { local n=${case_no[$1]:-$1}; sed -n "/^case $n: /,/^case $n: status [0-9]*$/p" log.txt; }
check_statuses() {
  for i in "${!expected[@]}"; do
    local n=$((i + 1)) got
    got=$(sed -n "s/^case $n: status \([0-9]*\)$/\1/p" log.txt)
    if [ "$got" != "${expected[$i]}" ]; then
      fail "case $n ($(sed -n "${n}p" cases.txt)): status ${got:-none}, expected ${expected[$i]}"
      case_log "$n" | tail -n 15 >&2
    fi
  done
}
