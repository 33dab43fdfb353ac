#!/usr/bin/env bash
# Checks a built plug-in module: the expected PE format (pei-i386 or pei-x86-64), a DLL, exporting ENTRYPOINT
# undecorated, and needing no runtime DLLs beyond those every Windows has.
# Usage: check-module.sh FORMAT MODULE
set -euo pipefail
format=$1
module=$2
[ -f "$module" ] || { echo "missing module: $module" >&2; exit 1; }
objdump=x86_64-w64-mingw32-objdump
info=$($objdump -f "$module")
grep -q "file format $format" <<<"$info" || { echo "not $format: $info" >&2; exit 1; }
$objdump -p "$module" >/tmp/velquor-check-module.$$ 2>&1
trap 'rm -f /tmp/velquor-check-module.$$' EXIT
grep -q 'Characteristics.*' /tmp/velquor-check-module.$$
grep -qE '^[[:space:]]+DLL$|\bDLL\b' /tmp/velquor-check-module.$$ || { echo "not a DLL" >&2; exit 1; }
grep -qE '\[[[:space:]]*[0-9]+\][[:space:]]+ENTRYPOINT$' /tmp/velquor-check-module.$$ ||
  { echo "ENTRYPOINT is not exported undecorated" >&2; exit 1; }
allowed='^(kernel32|user32|gdi32|advapi32|shell32|comdlg32|comctl32|msvcrt|ole32|shlwapi)\.dll$'
while read -r dll; do
  if ! tr 'A-Z' 'a-z' <<<"$dll" | grep -qE "$allowed"; then echo "unexpected DLL dependency: $dll" >&2; exit 1; fi
done < <(grep 'DLL Name:' /tmp/velquor-check-module.$$ | awk '{print $3}')
echo "$module: $format DLL exporting ENTRYPOINT"
