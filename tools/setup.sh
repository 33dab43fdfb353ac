#!/usr/bin/env bash
# Installs what the build and the tests need, once. Quick when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libjpeg62-turbo-dev libpng-dev libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  libz-mingw-w64-dev
  nasm dpkg-dev python3
  wine wine64 fonts-wine xvfb xauth
  clang libclang-rt-14-dev
  fp-utils libchm-bin chromium
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The i686 test program runs under Debian's 32-bit Wine (wine32:i386, beside wine64), through qemu-i386-static where
# the kernel cannot run i386 programs itself (tools/run-wine32.sh). wine32 is an i386 package: the architecture must be
# known to dpkg first. qemu comes from bookworm-backports: before version 8, qemu-user shares one descriptor table
# among the threads of a 32-bit program, and Wine's threads then crash one another.
need_update=0
packages+=(wine32:i386)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi
backports=/etc/apt/sources.list.d/velquor-backports.list
suite=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-bookworm}")
qemu_target=()
if [ "$suite" = bookworm ]; then
  qemu_target=(-t bookworm-backports)
  if [ ! -f "$backports" ]; then
    echo "deb http://deb.debian.org/debian bookworm-backports main" | as_root tee "$backports" >/dev/null
    need_update=1
  fi
fi
qemu_version=$(dpkg-query -W -f='${Status} ${Version}' qemu-user-static 2>/dev/null | sed -n 's/^install ok installed //p')
need_qemu=0
if [ -z "$qemu_version" ] || dpkg --compare-versions "$qemu_version" lt 1:8; then
  need_qemu=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# libjpeg-turbo and libpng for the Windows builds come from Debian's own source packages: make sure a deb-src entry exists.
need_src=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  need_src=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && [ $need_update -eq 0 ] && [ $need_qemu -eq 0 ]; then
  exit 0
fi

if [ $need_src -eq 1 ]; then
  src=/etc/apt/sources.list.d/velquor-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # Same mirror and suites as the binary entries, as source entries.
    sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types:.*/Types: deb-src/' | as_root tee "$src" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee /etc/apt/sources.list.d/velquor-deb-src.list >/dev/null
  fi
fi

echo "setup: installing ${missing[*]:-source index}" >&2
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ $need_qemu -eq 1 ]; then
  as_root apt-get install -y -qq --no-install-recommends "${qemu_target[@]}" qemu-user-static >/dev/null
fi
