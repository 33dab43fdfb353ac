#!/usr/bin/env bash
# velquor render and velquor presets with --preset-file FILE.reg: a user preset of an exported registry script renders
# the same bytes as the record itself, the file's presets are listed, and a damaged file, a missing preset or a value
# that is no valid record gives a clear error naming it, with a non-zero exit and no output.
# Usage: preset_file_test.sh VELQUOR GENERATED_DIR
set -uo pipefail
velquor=$1
records=$2/presets
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {  # description, command...
  local what=$1; shift
  "$@" >"$dir/out.txt" 2>&1 || { fail "$what"; cat "$dir/out.txt"; }
}
fails_with() {  # description, expected message part, command...
  local what=$1 message=$2; shift 2
  if "$@" >"$dir/out.txt" 2>&1; then fail "$what succeeded"; return; fi
  grep -qF -- "$message" "$dir/out.txt" || { fail "$what: no '$message' in:"; cat "$dir/out.txt"; }
}
hex() { od -An -v -tx1 "$1" | tr -s ' \n' ',' | sed 's/^,//; s/,$//'; }

# A script as the preset dialog's Export writes it.
{
  printf 'REGEDIT4\r\n\r\n\r\n[HKEY_CURRENT_USER\\Software\\Corvendale\\Velquor]\r\n\r\n'
  printf '"My Curved"=hex:%s\r\n' "$(hex "$records/CURVED.bin")"
  printf '"Say \\"Foil\\""=hex:%s\r\n' "$(hex "$records/FOIL.bin")"
  printf '"Broken"=hex:01,02,03\r\n'
} >"$dir/presets.reg"

check "sample" "$velquor" sample "$dir/in.png" --size 120x80
check "factory preset" "$velquor" render "$dir/in.png" "$dir/factory.png" --preset Curved
check "record file" "$velquor" render "$dir/in.png" "$dir/record.png" --preset-file "$records/CURVED.bin"
check "script preset" "$velquor" render "$dir/in.png" "$dir/script.png" --preset-file "$dir/presets.reg" \
  --preset "My Curved"
cmp -s "$dir/factory.png" "$dir/script.png" || fail "the script's preset renders other bytes than the factory preset"
cmp -s "$dir/record.png" "$dir/script.png" || fail "the script's preset renders other bytes than its record file"
check "quoted name" "$velquor" render "$dir/in.png" "$dir/foil.png" --preset-file "$dir/presets.reg" \
  --preset 'say "foil"'
check "factory foil" "$velquor" render "$dir/in.png" "$dir/foil-factory.png" --preset Foil
cmp -s "$dir/foil.png" "$dir/foil-factory.png" || fail "a quoted name finds another preset"

check "list" "$velquor" presets list --preset-file "$dir/presets.reg"
[ "$(head -n 2 "$dir/out.txt")" = "$(printf 'My Curved\nSay "Foil"')" ] || { fail "list"; cat "$dir/out.txt"; }
grep -q '^Broken.*line 8: not a valid preset record' "$dir/out.txt" || { fail "list names the broken value"; cat "$dir/out.txt"; }
check "show" "$velquor" presets show "My Curved" --preset-file "$dir/presets.reg"
"$velquor" presets show Curved >"$dir/factory.txt"
cmp -s "$dir/out.txt" "$dir/factory.txt" || fail "show of the script's preset differs from the factory preset's"

fails_with "no such preset" 'holds no preset "Nope"' \
  "$velquor" render "$dir/in.png" "$dir/x.png" --preset-file "$dir/presets.reg" --preset Nope
fails_with "a value that is no record" 'line 8: "Broken" is not a valid preset record' \
  "$velquor" render "$dir/in.png" "$dir/x.png" --preset-file "$dir/presets.reg" --preset Broken
fails_with "several presets, none named" "holds 3 presets: name one with --preset" \
  "$velquor" render "$dir/in.png" "$dir/x.png" --preset-file "$dir/presets.reg"
{ cat "$dir/presets.reg"; printf '"Cut"=hex:01,0\r\n'; } >"$dir/damaged.reg"
fails_with "damaged file" 'line 9: the bytes of "Cut" cannot be read' \
  "$velquor" presets list --preset-file "$dir/damaged.reg"
fails_with "a name with a record file" "not a registry script" \
  "$velquor" render "$dir/in.png" "$dir/x.png" --preset-file "$records/CURVED.bin" --preset Curved
[ -e "$dir/x.png" ] && fail "a failed render left an output file"

[ "$failures" = 0 ] && echo "all preset-file checks passed"
[ "$failures" = 0 ]
