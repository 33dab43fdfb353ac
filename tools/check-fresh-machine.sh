#!/usr/bin/env bash
# Tries the README's two commands as a newcomer would: on a bare Debian 12 (bookworm) or Debian 13 (trixie) root made
# by mmdebstrap (variant minbase: the essential packages and apt, no compiler, no cmake, no Wine), into which the
# project is cloned from this repository's committed state. Both commands run inside (chroot, with /proc, /sys and
# /dev mounted) with an empty environment, as in a container: no locale set. Each one's time is printed, then the test
# summary. Not part of the test command: it downloads every package.
# Needs root. Usage: tools/check-fresh-machine.sh [bookworm|trixie] [WORK_FOLDER]   (a work folder alone: ./NAME)
# The release is the first argument, else VELQUOR_DEBIAN_RELEASE, else bookworm. The root is removed afterwards unless
# VELQUOR_KEEP_ROOT=1; the log of each command stays in WORK_FOLDER.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "check-fresh-machine: run as root (mmdebstrap and chroot)" >&2; exit 1; }
suite=${VELQUOR_DEBIAN_RELEASE:-bookworm}
# The first argument is the release; a work folder alone must name a path (./NAME), so that a mistyped release is
# refused rather than taken for a folder.
case ${1:-} in
  bookworm | trixie) suite=$1; shift ;;
  '' | */*) ;;
  *) echo "check-fresh-machine: unknown release '$1' (bookworm or trixie; a work folder alone as ./$1)" >&2; exit 1 ;;
esac
case $suite in
  bookworm) release="Debian 12" ;;
  trixie) release="Debian 13" ;;
  *) echo "check-fresh-machine: unknown release '$suite' (bookworm or trixie)" >&2; exit 1 ;;
esac
work=${1:-$(mktemp -d "/var/tmp/velquor-fresh-$suite.XXXXXX")}
mkdir -p "$work"
work=$(cd "$work" && pwd)
target=$work/root
[ ! -e "$target" ] || { echo "check-fresh-machine: $target exists already; give another folder" >&2; exit 1; }
mirror=${VELQUOR_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${VELQUOR_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}

if ! command -v mmdebstrap >/dev/null; then
  echo "== installing mmdebstrap" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null ||
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null; }
fi

mounted=()
cleanup() {
  local status=$? i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[$i]}" 2>/dev/null || umount -R -l "${mounted[$i]}" 2>/dev/null || true
  done
  if [ "${VELQUOR_KEEP_ROOT:-0}" != 1 ] && [ -d "$target" ]; then
    # Never remove a tree with the machine's own /dev or /sys still mounted inside it.
    if grep -q " $target/" /proc/mounts; then
      echo "check-fresh-machine: mounts remain below $target; not removing it" >&2
    else
      rm -rf "$target"
    fi
  fi
  exit $status
}
trap cleanup EXIT

# The machine's own network settings for apt (proxies, an archive snapshot's validity) hold inside the new root too.
aptopts=()
while IFS= read -r line; do
  aptopts+=(--aptopt="$line")
done < <(apt-config dump | grep -E '^Acquire::((https?|ftp)::Proxy|Check-Valid-Until|Check-Date) ' || true)

echo "== making a bare $release root in $target (mmdebstrap, minbase)" >&2
start=$(date +%s)
mmdebstrap --quiet --mode=root --variant=minbase "${aptopts[@]}" "$suite" "$target" \
  "deb $mirror $suite main" "deb $mirror $suite-updates main" "deb $security $suite-security main" \
  >"$work/mmdebstrap.log" 2>&1 || { tail -n 30 "$work/mmdebstrap.log" >&2; exit 1; }
echo "root made in $(( $(date +%s) - start )) s" >&2

cp /etc/resolv.conf "$target/etc/resolv.conf" 2>/dev/null || true
git clone --quiet "$root" "$target/root/velquor"
echo "cloned $(git -C "$target/root/velquor" log -1 --format='%h %s')" >&2

mount -t proc proc "$target/proc" && mounted+=("$target/proc")
mount --rbind /sys "$target/sys" && mount --make-rslave "$target/sys" && mounted+=("$target/sys")
mount --rbind /dev "$target/dev" && mount --make-rslave "$target/dev" && mounted+=("$target/dev")

# run NAME COMMAND: one of the README's commands, as root in the new root, with a clean environment (no LANG, no LC_*).
results=()
run() {
  local name=$1 command=$2 status=0 began seconds
  echo "== $command (log: $work/$name.log)" >&2
  began=$(date +%s)
  chroot "$target" /usr/bin/env -i HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/velquor && $command" >"$work/$name.log" 2>&1 || status=$?
  seconds=$(( $(date +%s) - began ))
  results+=("$command: status $status after $((seconds / 60)) min $((seconds % 60)) s")
  echo "${results[-1]}" >&2
  return $status
}

overall=0
run main "bash tools/main.sh" || { overall=1; tail -n 40 "$work/main.log" >&2; }
if [ $overall -eq 0 ]; then
  run test "bash tools/test.sh" || overall=1
  echo "== test summary" >&2
  sed -n '/tests passed\|tests failed/,$p' "$work/test.log" >&2
fi

echo "== fresh $release machine: $([ $overall -eq 0 ] && echo passed || echo FAILED)"
printf '  %s\n' "${results[@]}"
exit $overall
