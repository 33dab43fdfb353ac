#!/usr/bin/env bash
# Checks a built plug-in module: the expected PE format (pei-i386 or pei-x86-64), a DLL, exporting ENTRYPOINT
# undecorated, and needing no runtime DLLs beyond those every Windows has. The PE headers are read directly
# (tools/check_module.py): objdump's listing changes its form between binutils versions.
# Usage: check-module.sh FORMAT MODULE
set -euo pipefail
exec python3 "$(dirname "$0")/check_module.py" "$@"
