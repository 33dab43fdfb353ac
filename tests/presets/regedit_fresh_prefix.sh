#!/usr/bin/env bash
# Wine's own registry editor imports an exported preset script into a Wine prefix made for this run alone, so that
# nothing already in a registry can make the check pass: the Windows test program's regedit test (it writes the
# script with the module's export, runs "regedit /s" and compares every value byte for byte) in a fresh prefix.
# Usage: regedit_fresh_prefix.sh VELQUOR_WINTESTS.EXE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$work/prefix
bash "$root/tools/run-wine.sh" "$1" --gtest_filter='PresetRegeditImport.*' --gtest_brief=1
