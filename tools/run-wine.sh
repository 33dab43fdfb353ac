#!/usr/bin/env bash
# Runs a 64-bit Windows program under wine64 on an X display: the current one, or an Xvfb started for this run.
# Usage: run-wine.sh PROGRAM.exe [ARGS...]
#
# Runs started at the same moment (ctest -j) must not meet: each run gets a Wine prefix of its own, copied from a
# template prefix that is made once per build folder, so runs share no wineserver, registry or named kernel object;
# the X server is chosen by Xvfb itself (-displayfd), which takes the first free display atomically; and the cleanup
# ends only the wineserver of this run's prefix and the Xvfb this run started.
#
# A caller that sets VELQUOR_WINEPREFIX owns that prefix: it is filled from the template when it is empty, used as it
# is otherwise, and not removed here; its runs must come one after the other. A WINEPREFIX inherited from the shell
# is ignored, so that no test ever runs in a prefix of the user's.
# tools/run-wine32.sh runs 32-bit programs through this script with its own loader (VELQUOR_WINE_LOADER), template
# (VELQUOR_WINE_TEMPLATE) and VELQUOR_WINEARCH=win32; the wineserver is the one beside the loader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
wine=${VELQUOR_WINE_LOADER:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine || true)
[ -n "$wine" ] && [ -x "$wine" ] || { echo "run-wine.sh: no Wine loader found (tools/setup.sh installs wine64)" >&2; exit 1; }
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# Wine converts Unix file names and console text through the locale's character set: under no locale (an empty
# environment, as in a container) names outside ASCII cannot be made. Every run gets the same UTF-8 locale, which every
# system has, whatever the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=${VELQUOR_WINEARCH:-win64}
export WINEDLLOVERRIDES="mscoree,mshtml="
# Debian 13's wineserver (Wine 10) aborts at start ("free(): invalid pointer") whenever TMPDIR is set, to any folder;
# nothing of Wine needs it.
unset TMPDIR
template=${VELQUOR_WINE_TEMPLATE:-$build/wineprefix}
unset WINEPREFIX
[ -z "${VELQUOR_WINEPREFIX:-}" ] || export WINEPREFIX=$VELQUOR_WINEPREFIX

own_prefix=
app_pid=
cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  if [ -n "${WINEPREFIX:-}" ] && { [ -n "$own_prefix" ] || [ -n "${XVFB_PID:-}" ]; }; then
    # Wine's processes go first, so that they do not complain about a vanished display: those of this run's prefix
    # only (a caller's own prefix is used by one run at a time).
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
  elif [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
  fi
  [ -z "${XVFB_PID:-}" ] || xvfb_stop
  [ -z "$own_prefix" ] || rm -rf "$own_prefix"
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

if [ -z "${DISPLAY:-}" ]; then
  . "$root/tools/xvfb.sh"
  xvfb_start "${VELQUOR_XVFB_SCREEN:-}"  # e.g. 2560x1600x24 for a dialog at 200 %
fi

# prepare_prefix FOLDER: a Wine prefix made by wineboot, with the dialog font the skin asks for.
prepare_prefix() {
  local prefix=$1
  WINEPREFIX=$prefix "$wine" wineboot -i >/dev/null 2>&1 || true
  WINEPREFIX=$prefix "$wineserver" -w 2>/dev/null || true
  [ -f "$prefix/system.reg" ] || { echo "run-wine.sh: wineboot made no prefix in $prefix" >&2; return 1; }
  # The skin's dialog font "MS Sans Serif": Wine's own bitmap version, instead of a wider substitute.
  local fonts=$prefix/drive_c/windows/Fonts
  mkdir -p "$fonts"
  cp -n /usr/share/wine/fonts/sserif*.fon "$fonts"/ 2>/dev/null || true
  echo "$wine_stamp" >"$prefix/.velquor-ready"
}

# The Wine the template was made with: another version would update every prefix copied from it at each start.
wine_stamp=$(stat -L -c '%n %s %Y' "$wine" /usr/share/wine/wine.inf 2>/dev/null | tr '\n' ' ' || true)
template_current() { [ -f "$template/.velquor-ready" ] && [ "$(cat "$template/.velquor-ready")" = "$wine_stamp" ]; }

# The template is made once per Wine version; a lock keeps parallel runs from making it twice. It is made in a folder
# beside it and renamed when complete, so that no run ever copies half a prefix.
if ! template_current; then
  mkdir -p "$(dirname "$template")"
  (
    flock 9
    if ! template_current; then
      rm -rf "$template.new" "$template"
      mkdir -p "$template.new"
      prepare_prefix "$template.new"
      mv "$template.new" "$template"
    fi
  ) 9>"$template.lock"
fi

if [ -z "${WINEPREFIX:-}" ]; then
  mkdir -p "$build/wine-runs"
  # Prefixes left by runs that were killed outright (no cleanup ran): their owner's process is gone.
  for stale in "$build"/wine-runs/prefix.*; do
    [ -f "$stale/.velquor-owner" ] || continue
    kill -0 "$(cat "$stale/.velquor-owner")" 2>/dev/null || rm -rf "$stale"
  done
  own_prefix=$(mktemp -d "$build/wine-runs/prefix.XXXXXX")
  echo $$ >"$own_prefix/.velquor-owner"
  export WINEPREFIX=$own_prefix
fi
if [ ! -f "$WINEPREFIX/.velquor-ready" ]; then
  mkdir -p "$WINEPREFIX"
  [ -z "$(ls -A "$WINEPREFIX" | grep -v '^\.velquor-owner$')" ] || { echo "run-wine.sh: $WINEPREFIX is neither empty nor a prefix of ours" >&2; exit 1; }
  # Shared lock: copies may run side by side, but never while the template is being made again.
  ( flock -s 9 && cp -a "$template/." "$WINEPREFIX/" ) 9>"$template.lock"
fi

# In the background, so that a signal to this script reaches the cleanup at once.
"$wine" "$@" <&0 &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=
exit $status
