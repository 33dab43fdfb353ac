#!/usr/bin/env bash
# Runs a 32-bit Windows program under Debian's 32-bit Wine (package wine32:i386) as tools/run-wine.sh runs 64-bit
# ones: in a prefix of its own, copied from a 32-bit template in the build folder (build/wineprefix32), on an X display
# of its own. Usage: run-wine32.sh PROGRAM.exe [ARGS...]
#
# Where the kernel runs i386 programs, that is Wine's own loader. Where it does not, the loader runs under
# qemu-i386-static. Wine starts every further process of the prefix (wineboot, services, the desktop, programs that a
# program starts) by executing "<folder of its binary>/<name it was started as>", which the kernel cannot run either.
# So the loader gets a folder of its own in the build folder: a copy of the i386 binary, a script named "wine" beside it
# that starts the copy under qemu (under the name of the script), and links to what Wine finds relative to its binary:
# the wineserver, its libraries (../i386-linux-gnu/wine) and its data (../../share/wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
wine32=/usr/lib/wine/wine

if [ ! -x "$wine32" ]; then
  echo "run-wine32.sh: $wine32 missing: tools/setup.sh installs wine32:i386" >&2
  exit 1
fi

loader=$wine32
if ! env -u WINELOADERNOEXEC "$wine32" --version >/dev/null 2>&1; then
  command -v qemu-i386-static >/dev/null || { echo "run-wine32.sh: qemu-i386-static missing (qemu-user-static)" >&2; exit 1; }
  dir=$build/wine32-loader
  loader=$dir/lib/wine/wine
  mkdir -p "$build"
  (
    flock 9
    if ! cmp -s "$wine32" "$dir/lib/wine/wine-i386" 2>/dev/null || [ ! -x "$loader" ]; then
      rm -rf "$dir.new"
      mkdir -p "$dir.new/lib/wine" "$dir.new/share"
      cp "$wine32" "$dir.new/lib/wine/wine-i386"
      ln -s /usr/lib/wine/wineserver "$dir.new/lib/wine/wineserver"
      ln -s /usr/lib/i386-linux-gnu "$dir.new/lib/i386-linux-gnu"
      ln -s /usr/share/wine "$dir.new/share/wine"
      # -R: the emulated address space ends 16 MiB above 2 GiB. A Windows program that is not large-address aware
      # uses the 2 GiB below; Wine reserves what lies above its limit in ever smaller pieces for as long as the
      # requests fail, which under qemu with a 4 GiB space takes about a minute at the start of every process.
      # Wine's shared user data page lies just below 2 GiB and needs the space above the limit to be mappable.
      cat >"$dir.new/lib/wine/wine" <<'EOF'
#!/bin/sh
exec qemu-i386-static -R 0x81000000 -0 "$0" "${0%/*}/wine-i386" "$@"
EOF
      chmod +x "$dir.new/lib/wine/wine"
      rm -rf "$dir"
      mv "$dir.new" "$dir"
    fi
  ) 9>"$build/wine32-loader.lock"
  # A program that crashes under qemu would otherwise leave a core file in the working folder.
  ulimit -c 0
fi

export VELQUOR_WINE_LOADER=$loader
export VELQUOR_WINEARCH=win32
export VELQUOR_WINE_TEMPLATE=$build/wineprefix32
exec bash "$root/tools/run-wine.sh" "$@"
