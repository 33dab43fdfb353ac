# Sourced by the scripts that run the test host under Wine (test_host_runs.sh, repeat_runs.sh, record_fuzz_runs.sh,
# test_host_monkey.sh); `root` (the project folder) is set before.
# host_script_setup NAME ARCH WINDOWS_BUILD [NATIVE_BUILD]: sets arch, win, native, velquor (the native tool), runner
# (tools/run-wine.sh, or run-wine32.sh for i686), host (the test host program) and work, a folder of the run's own,
# removed on exit unless VELQUOR_TEST_KEEP is set.
host_script_setup() {
  arch=$2
  win=$(cd "$3" && pwd)
  native=
  velquor=
  if [ -n "${4:-}" ]; then
    native=$(cd "$4" && pwd)
    velquor=$native/cli/velquor
  fi
  runner=$root/tools/run-wine.sh
  [ "$arch" = i686 ] && runner=$root/tools/run-wine32.sh
  host=$win/tools/test_host/velquor-host.exe
  work=$(mktemp -d "${TMPDIR:-/tmp}/velquor-$1-$arch.XXXXXX")
  [ -n "${VELQUOR_TEST_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
}

# Every file given must exist (built by tools/build.sh).
require_files() {
  local f
  for f in "$@"; do
    [ -f "$f" ] || { echo "missing $f (build first: tools/build.sh)" >&2; exit 1; }
  done
}
