#!/usr/bin/env bash
# Preset names outside ASCII ("Grün 2", "Ночь") between the registry editor and velquor presets: the editor's Unicode
# export ("Windows Registry Editor Version 5.00", UTF-16) of presets it imported is listed and shown with every
# letter; a REGEDIT4 file is read by the editor in the ANSI code page, and by velquor with --code-page, so the same
# file comes back whole there and is refused without it (never read with other letters).
# Usage: regedit_presets_test.sh RUN_WINE VELQUOR GENERATED_DIR
set -uo pipefail
run_wine=$1
velquor=$2
records=$3/presets
dir=$(mktemp -d)
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo wineserver)
# The prefix is this script's own: its wineserver is ended before the folder goes.
trap 'WINEPREFIX="$dir/prefix" "$wineserver" -k 2>/dev/null; rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
hex() { od -An -v -tx1 "$1" | tr -s ' \n' ',' | sed 's/^,//; s/,$//'; }
key='HKEY_CURRENT_USER\Software\Corvendale\Velquor'
green='Grün 2'
night='Ночь'
# One Wine prefix for the import and the export (run-wine.sh fills it and leaves it to this script, which removes it
# with its folder); Wine's ANSI code page is 1252 under a UTF-8 locale of no language.
regedit() { LANG=C.UTF-8 VELQUOR_WINEPREFIX=$dir/prefix bash "$run_wine" regedit "$@" </dev/null; }

# Written the way the registry editor writes its Unicode form: a byte order mark, UTF-16LE, CR LF.
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n' "$key"
  printf '"%s"=hex:%s\r\n' "$green" "$(hex "$records/CURVED.bin")"
  printf '"%s"=hex:%s\r\n' "$night" "$(hex "$records/FOIL.bin")"
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$dir/import.reg"
(cd "$dir" && regedit /s import.reg && regedit /e export5.reg "$key") || fail "regedit import and export"
head -c 2 "$dir/export5.reg" | cmp -s - <(printf '\xff\xfe') || fail "the editor's export is not UTF-16"

"$velquor" presets list --preset-file "$dir/export5.reg" >"$dir/list.txt" 2>&1 || fail "list of the editor's export"
[ "$(sort "$dir/list.txt")" = "$(printf '%s\n%s\n' "$green" "$night" | sort)" ] ||
  { fail "the names of the editor's export"; cat "$dir/list.txt"; }
for pair in "$green:Curved" "$night:Foil"; do
  name=${pair%%:*} factory=${pair##*:}
  "$velquor" presets show "$name" --preset-file "$dir/export5.reg" >"$dir/show.txt" 2>&1 || fail "show $name"
  "$velquor" presets show "$factory" >"$dir/factory.txt"
  cmp -s "$dir/show.txt" "$dir/factory.txt" || fail "$name shows other settings than $factory"
done

# REGEDIT4 in a code page, as the editor's REGEDIT4 export of another Windows writes it.
for pair in "1252:$green:Curved" "1251:$night:Foil"; do
  page=${pair%%:*} rest=${pair#*:}
  name=${rest%%:*} factory=${rest##*:}
  file=$dir/regedit4-$page.reg
  { printf 'REGEDIT4\r\n\r\n[%s]\r\n' "$key"; printf '"%s"=hex:%s\r\n' "$name" "$(hex "$records/$(echo "$factory" | tr a-z A-Z).bin")"; } |
    iconv -f UTF-8 -t "CP$page" >"$file"
  "$velquor" presets list --preset-file "$file" --code-page "$page" >"$dir/list.txt" 2>&1 || fail "list of code page $page"
  [ "$(cat "$dir/list.txt")" = "$name" ] || { fail "code page $page: the name"; cat "$dir/list.txt"; }
  "$velquor" presets show "$name" --preset-file "$file" --code-page "$page" >"$dir/show.txt" 2>&1
  "$velquor" presets show "$factory" >"$dir/factory.txt"
  cmp -s "$dir/show.txt" "$dir/factory.txt" || fail "code page $page: $name shows other settings"
  if "$velquor" presets list --preset-file "$file" >"$dir/list.txt" 2>&1; then
    fail "code page $page without --code-page was read"
  else
    grep -qF -- "--code-page" "$dir/list.txt" || { fail "code page $page: no hint"; cat "$dir/list.txt"; }
  fi
done
# The editor itself reads REGEDIT4 in its ANSI code page (1252 here): "Grün 2" comes back whole from it.
(cd "$dir" && regedit /s regedit4-1252.reg && regedit /e again.reg "$key") || fail "regedit REGEDIT4 import"
"$velquor" presets list --preset-file "$dir/again.reg" >"$dir/list.txt" 2>&1
grep -qxF "$green" "$dir/list.txt" || { fail "the editor read REGEDIT4 with other letters"; cat "$dir/list.txt"; }

[ "$failures" = 0 ] && echo "all regedit preset-name checks passed"
[ "$failures" = 0 ]
