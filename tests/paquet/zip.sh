#!/usr/bin/env bash
# Builds the .zip of the Windows build and checks what it holds.
# Usage: zip.sh BUILD_DIR
set -eu
build="$(cd "$1" && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
(cd "$travail" && cpack --config "$build/CPackConfig.cmake" -G ZIP >/dev/null)
zip="$(ls "$travail"/kelvane-*.zip)"
(cd "$travail" && cmake -E tar tf "$zip") | sed 's#^[^/]*/##' | grep -v '/$' | LC_ALL=C sort > "$travail/contenu"
{ printf 'README.md\nbin/kelvane.exe\n'; (cd "$(dirname "$0")/../.." && ls doc/*.md); printf 'filtre-oracle.txt\n'; } \
  | LC_ALL=C sort > "$travail/attendu"
if cmp -s "$travail/attendu" "$travail/contenu"; then
  echo "1 passed, 0 failed"
else
  echo "FAILED: the zip holds:"; cat "$travail/contenu"; echo "0 passed, 1 failed"; exit 1
fi
