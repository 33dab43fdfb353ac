#!/usr/bin/env bash
# Installs what the build and the tests need, once. Quick when everything is already there.
# Works on a bare Debian 12 (bookworm) or Debian 13 (trixie) machine and on one that ran it before. Every step that fails names itself, shows what
# the failing command printed and makes the script exit non-zero.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libjpeg62-turbo-dev libpng-dev libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  libz-mingw-w64-dev
  nasm dpkg-dev python3
  wine wine64 fonts-wine xvfb xauth
  clang
  fp-utils libchm-bin chromium
)

# Any command that fails outside a named step still says where.
trap 'status=$?; echo "setup: failed (status $status) at line $LINENO: $BASH_COMMAND" >&2; exit $status' ERR

log=$(mktemp "${TMPDIR:-/tmp}/velquor-setup.XXXXXX")
trap 'rm -f "$log"' EXIT

# step DESCRIPTION COMMAND...: runs the command with its output kept aside; on failure prints the description, the
# command's status and the end of its output, and ends the script.
step() {
  local what=$1 status=0
  shift
  "$@" >"$log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    echo "setup: $what failed (status $status): $*" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "setup: installing packages needs root (or sudo): $*" >&2
    return 1
  fi
}

command -v dpkg-query >/dev/null 2>&1 && command -v apt-get >/dev/null 2>&1 || {
  echo "setup: this script needs Debian's apt and dpkg (Debian 12 or 13)" >&2
  exit 1
}

# Installed version of a package, or nothing when it is not installed (dpkg-query fails for unknown packages).
installed_version() {
  dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null | sed -n 's/^install ok installed //p' || true
}

# The clang runtime (sanitizers) of the installed clang: its package is named by clang's major version, which differs
# between releases (14 on Debian 12, 19 on Debian 13). Nothing when clang is not installed yet.
clang_runtime() {
  local major
  major=$(clang --version 2>/dev/null | sed -n '1s/.*clang version \([0-9][0-9]*\)\..*/\1/p')
  [ -z "$major" ] || echo "libclang-rt-$major-dev"
}
runtime=$(clang_runtime)
[ -z "$runtime" ] || packages+=("$runtime")

# The i686 test program runs under Debian's 32-bit Wine (wine32:i386, beside wine64), through qemu-i386-static where
# the kernel cannot run i386 programs itself (tools/run-wine32.sh). wine32 is an i386 package: the architecture must be
# known to dpkg first. Before version 8, qemu-user shares one descriptor table among the threads of a 32-bit program,
# and Wine's threads then crash one another: Debian 12 has version 7 and gets qemu from bookworm-backports; Debian 13
# has version 10 itself.
need_update=0
packages+=(wine32:i386)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  step "adding the i386 architecture to dpkg" as_root dpkg --add-architecture i386
  need_update=1
fi
suite=$( (. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}") || true)
suite=${suite:-bookworm}
# The machine's Debian mirror, as its apt sources name it (the first one that is not the security archive).
mirror=$(apt-get indextargets --format '$(IDENTIFIER) $(SITE)' 2>/dev/null |
  sed -n 's/^Packages \(.*\)$/\1/p' | grep -v security | head -n 1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
qemu_target=()
if [ "$suite" = bookworm ]; then
  qemu_target=(-t bookworm-backports)
  if ! apt-get indextargets --format '$(IDENTIFIER) $(RELEASE)' 2>/dev/null | grep -qx 'Packages bookworm-backports'; then
    step "adding bookworm-backports to apt's sources" \
      as_root sh -c "echo 'deb $mirror bookworm-backports main' >/etc/apt/sources.list.d/velquor-backports.list"
    need_update=1
  fi
fi
qemu_version=$(installed_version qemu-user-static)
need_qemu=0
if [ -z "$qemu_version" ] || dpkg --compare-versions "$qemu_version" lt 1:8; then
  need_qemu=1
fi

missing=()
for p in "${packages[@]}"; do
  [ -n "$(installed_version "$p")" ] || missing+=("$p")
done

# libjpeg-turbo and libpng for the Windows builds are built from Debian 12's source packages on every release
# (tools/fetch-debian-source.sh pins their versions): Debian 12's source index must be known to apt. On Debian 13 (or
# a Debian 12 without deb-src entries) a sources file of our own adds it, and nothing else.
need_src=0
if ! apt-get indextargets --format '$(IDENTIFIER) $(RELEASE)' 2>/dev/null | grep -qx 'Sources bookworm'; then
  need_src=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && [ $need_update -eq 0 ] && [ $need_qemu -eq 0 ] && [ -n "$runtime" ]; then
  exit 0
fi

if [ $need_src -eq 1 ]; then
  step "adding Debian 12's source entry to apt's sources" as_root sh -c "printf '%s\\n' 'Types: deb-src' \
    'URIs: $mirror' 'Suites: bookworm bookworm-updates' 'Components: main' >/etc/apt/sources.list.d/velquor-bookworm-src.sources"
  need_update=1
fi

what=("${missing[@]}")
[ $need_qemu -eq 0 ] || what+=(qemu-user-static)
[ -n "$runtime" ] || what+=(the clang runtime)
echo "setup: installing ${what[*]:-the source index}" >&2
export DEBIAN_FRONTEND=noninteractive
step "apt-get update" as_root apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  step "installing packages" as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ $need_qemu -eq 1 ]; then
  step "installing qemu-user-static ${qemu_target[*]:-}" \
    as_root apt-get install -y -qq --no-install-recommends "${qemu_target[@]}" qemu-user-static
fi
# The runtime of the clang just installed.
if [ -z "$runtime" ]; then
  runtime=$(clang_runtime)
  [ -n "$runtime" ] || { echo "setup: clang is installed but 'clang --version' names no version" >&2; exit 1; }
  [ -n "$(installed_version "$runtime")" ] ||
    step "installing $runtime" as_root apt-get install -y -qq --no-install-recommends "$runtime"
fi
