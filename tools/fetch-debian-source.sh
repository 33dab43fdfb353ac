#!/usr/bin/env bash
# Fetches and unpacks one pinned version of a Debian source package, so that the Windows libraries are built from the
# same source on every Debian release. The .dsc must have the pinned SHA-256; dpkg-source then checks every tarball
# against the .dsc. Any deb-src entry that serves the version will do (tools/setup.sh adds Debian 12's).
# Usage: fetch-debian-source.sh PACKAGE VERSION DSC_SHA256 PARENT_DIR   (prints the unpacked folder)
set -euo pipefail
package=$1
version=$2
sha256=$3
parent=$4
upstream=${version#*:}
upstream=${upstream%-*}
folder=$parent/$package-$upstream
stamp=$folder/.velquor-source

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$package=$version $sha256" ]; then
  echo "$folder"
  exit 0
fi

mkdir -p "$parent"
download=$(mktemp -d "$parent/download.XXXXXX")
trap 'rm -rf "$download"' EXIT
log=$parent/$package-source.log
echo "fetching Debian's $package $version source" >&2
# The _apt user may not write into a folder of root's: let it, so that apt does not warn about an unsandboxed fetch.
chmod 755 "$download"
chown _apt "$download" 2>/dev/null || true
(cd "$download" && apt-get source --download-only -qq "$package=$version") >"$log" 2>&1 || {
  tail -n 20 "$log" >&2
  echo "'apt-get source $package=$version' failed: no deb-src entry serves it (tools/setup.sh adds Debian 12's)" >&2
  exit 1
}
dsc=$download/${package}_${version#*:}.dsc
[ -f "$dsc" ] || { echo "no $dsc after 'apt-get source'" >&2; exit 1; }
got=$(sha256sum "$dsc" | cut -d' ' -f1)
[ "$got" = "$sha256" ] || { echo "$package $version: .dsc SHA-256 $got, expected $sha256" >&2; exit 1; }

rm -rf "$folder"
# dpkg-source checks each tarball against the sums in the (pinned) .dsc; apt checked the .dsc against the signed index.
dpkg-source -x "$dsc" "$folder" >>"$log" 2>&1 || { tail -n 20 "$log" >&2; exit 1; }
got_version=$(dpkg-parsechangelog -l "$folder/debian/changelog" -S Version)
[ "$got_version" = "$version" ] || { echo "$package: unpacked version $got_version, expected $version" >&2; exit 1; }
echo "$package=$version $sha256" >"$stamp"
echo "$folder"
