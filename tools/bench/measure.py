#!/usr/bin/env python3
"""Runs a command and prints its CPU seconds (user + system, all its threads and children) and wall seconds.

Usage: measure.py COMMAND [ARGS...]   prints "CPU WALL"; the command's own output goes to standard error.
Exits with the command's status."""
import os
import subprocess
import sys
import time

start = time.monotonic()
child = subprocess.Popen(sys.argv[1:], stdout=sys.stderr)
_, status, usage = os.wait4(child.pid, 0)
child.returncode = os.waitstatus_to_exitcode(status)  # reaped here; keep Popen from waiting again
wall = time.monotonic() - start
print(f"{usage.ru_utime + usage.ru_stime:.3f} {wall:.3f}")
sys.exit(child.returncode)
