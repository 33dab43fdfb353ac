#!/usr/bin/env bash
# Runs a 64-bit Windows program under wine64 with a private prefix in the build folder, on an X display: the current
# one, or an Xvfb started for this run. Usage: run-wine.sh PROGRAM.exe [ARGS...]
# tools/run-wine32.sh runs 32-bit programs through this script with its own loader (VELQUOR_WINE_LOADER), prefix
# (WINEPREFIX) and VELQUOR_WINEARCH=win32; the wineserver is the one beside the loader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
wine=${VELQUOR_WINE_LOADER:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=${VELQUOR_WINEARCH:-win64}
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    # Wine's processes go first, so that they do not complain about a vanished display.
    "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    export DISPLAY=:$n
    break
  done
fi

# The prefix is made once; later runs reuse it. A lock keeps parallel test runs from making it twice.
if [ ! -f "$WINEPREFIX/.velquor-ready" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.velquor-ready" ]; then
      "$wine" wineboot -i >/dev/null 2>&1 || true
      "$(dirname "$wine")/wineserver" -w 2>/dev/null || true
      # The skin's dialog font "MS Sans Serif": Wine's own bitmap version, instead of a wider substitute.
      fonts=$WINEPREFIX/drive_c/windows/Fonts
      mkdir -p "$fonts"
      cp -n /usr/share/wine/fonts/sserif*.fon "$fonts"/ 2>/dev/null || true
      touch "$WINEPREFIX/.velquor-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

status=0
"$wine" "$@" || status=$?
exit $status
