# Sourced by the scripts that need an X server of their own. xvfb_start starts Xvfb on the first free display, which
# Xvfb chooses itself (-displayfd): scripts started at the same moment never pick the same number. It exports DISPLAY
# and sets XVFB_PID once the server accepts connections; xvfb_stop ends that server and no other.
# Usage: xvfb_start [WIDTHxHEIGHTxDEPTH]; xvfb_stop
XVFB_PID=
xvfb_start() {
  command -v Xvfb >/dev/null || { echo "Xvfb missing (tools/setup.sh installs xvfb)" >&2; return 1; }
  local file number
  file=$(mktemp "${TMPDIR:-/tmp}/velquor-display.XXXXXX")
  # Xvfb writes the number of the display it took to descriptor 3 when it is ready.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 300); do
    [ -s "$file" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  number=$(head -n 1 "$file" | tr -dc 0-9)
  rm -f "$file"
  if [ -z "$number" ]; then
    xvfb_stop
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$number
}
xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
