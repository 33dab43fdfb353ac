#!/usr/bin/env bash
# End to end under Wine: keys written into the test prefix's registry with "reg", real folders, and the test run of
# the installer's test copy (installer/installer_test_run.h; the shipped installer has none). The installer must list
# the expected folders, in the search's order and each once, install into the first, and leave there files equal to
# the built module and texture library.
# Usage: installer_run_test.sh RUNNER INSTALLER-TESTRUN.exe MODULE.8bf LIBRARY.8tx
#   RUNNER: tools/run-wine.sh (x86_64) or tools/run-wine32.sh (i686)
set -euo pipefail
runner=$1 exe=$2 module=$3 library=$4
work=$(mktemp -d /tmp/velquor-installer-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The program's architecture from its PE header (the machine field after "PE\0\0"), whatever the file is named.
pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$exe" | tr -d ' ')
case $machine in
  8664) wide64=1 ;;
  014c) wide64=0 ;;
  *) echo "FAIL: $exe is no x86_64 or i686 program (machine '$machine')" >&2; exit 1 ;;
esac

# Wine's drive Z: is the root of the Unix file system, so the installer sees these folders as Z:\...
win() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
reg_text() { local p; p=$(win "$1"); printf '%s' "${p//\\/\\\\}"; }
mkdir -p "$work/Photoshop/Plug-Ins" "$work/Photoshop32/Plug-Ins" "$work/paint.net/Effects" "$work/PhotoLine/Plugins" \
         "$work/out"

crlf() { sed 's/$/\r/'; }
{
  echo 'REGEDIT4'
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Adobe\Photoshop\VelquorRunTest]'
  # A stray character after the folder name, and a value that is no plug-in folder.
  echo "\"PluginPath\"=\"$(reg_text "$work/Photoshop/Plug-Ins");\""
  echo "\"InstallDir\"=\"$(reg_text "$work/Photoshop")\""
  echo
  # The same folder under the current user, as the default value of a PluginPath key, in other letter case.
  echo '[HKEY_CURRENT_USER\Software\Adobe\Photoshop\VelquorRunTest\PluginPath]'
  echo "@=\"$(reg_text "$work/PHOTOSHOP/plug-ins/")\""
  echo
  echo '[HKEY_LOCAL_MACHINE\SOFTWARE\Paint.NET]'
  echo "\"TARGETDIR\"=\"$(reg_text "$work/paint.net")\""
  echo
  echo '[HKEY_CURRENT_USER\Software\Computerinsel\PhotoLine\Settings]'
  echo "\"PlugInPathNew1\"=\"$(reg_text "$work/PhotoLine/Plugins")\""
  if [ $wide64 = 1 ]; then
    # Where 32-bit editors register on 64-bit Windows: not the 64-bit installer's view.
    echo
    echo '[HKEY_LOCAL_MACHINE\Software\Wow6432Node\Adobe\Photoshop\VelquorRunTest32]'
    echo "\"PluginPath\"=\"$(reg_text "$work/Photoshop32/Plug-Ins")\""
  fi
} | crlf >"$work/keys.reg"
# One Wine start for everything (each costs half a minute under qemu): the keys, Adobe's shared plug-in folder in
# the prefix and the installer's test run. The runner gives the run a prefix of its own, so nothing is cleaned up.
{
  echo '@echo off'
  echo "reg import $(win "$work/keys.reg")"
  echo 'mkdir "%CommonProgramFiles%\Adobe\Plug-Ins\CC" 2>nul'
  echo "echo %CommonProgramFiles%>$(win "$work/out/common.txt")"
  echo "start /wait \"\" \"$(win "$exe")\" --test-run $(win "$work/out")"
} | crlf >"$work/run.bat"

bash "$runner" cmd /c "$(win "$work/run.bat")" >"$work/wine.log" 2>&1 || true

fail=0
problem() { echo "FAIL: $*" >&2; fail=1; }
[ -f "$work/out/state.txt" ] || { cat "$work/wine.log" >&2; problem "the installer's test run left no state"; exit 1; }

common=$(tr -d '\r\n' <"$work/out/common.txt")
lower() { tr '[:upper:]' '[:lower:]'; }
expected=$(printf '%s\n' \
  "$(win "$work/Photoshop/Plug-Ins")\\Corvendale\\" \
  "$common\\Adobe\\Plug-Ins\\CC\\Corvendale\\" \
  "$(win "$work/paint.net/Effects")\\Corvendale\\" \
  "$(win "$work/PhotoLine/Plugins")\\Corvendale\\" \
  '******** BROWSE ********' | lower)
listed=$(tr -d '\r' <"$work/out/list.txt" | lower)
if [ "$listed" != "$expected" ]; then
  problem "folder list"
  diff <(echo "$expected") <(echo "$listed") >&2 || true
fi

[ "$(tr -d '\r\n' <"$work/out/state.txt")" = installed ] || problem "the dialog did not reach the installed state"
[ ! -s "$work/out/messages.txt" ] || { problem "messages shown:"; cat "$work/out/messages.txt" >&2; }
target=$work/Photoshop/Plug-Ins/Corvendale
cmp "$module" "$target/Velquor.8bf" || problem "Velquor.8bf differs from the built module"
cmp "$library" "$target/Velquor.8tx" || problem "Velquor.8tx differs from the built texture library"
[ -z "$(ls -A "$work/Photoshop32/Plug-Ins")" ] || problem "installed into the other architecture's folder"
for shot in choosing installed; do
  size=$(od -An -tu4 -j18 -N8 "$work/out/$shot.bmp" 2>/dev/null | tr -s ' ' || true)
  [ "$size" = " 500 292" ] || problem "$shot.bmp is not a 500 x 292 picture of the client area ($size)"
done
[ $fail = 0 ] && echo "installer run: OK ($(basename "$exe"))"
exit $fail
