#!/usr/bin/env bash
# A Windows configure run given a folder without SQLite's amalgamation
# stops with an error that says what to set or install.
# Usage: configuration.sh SOURCE_DIR
set -u
source="$(cd "$1" && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
cmake -S "$source" -B "$travail/build" -DKELVANE_TESTS=OFF -DKELVANE_STANDIN=ON \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
  -DKELVANE_SQLITE_AMALGAMATION="$travail/vide" > "$travail/sortie" 2>&1
statut=$?
echecs=0
[ "$statut" -ne 0 ] || { echo "FAILED: the configure run succeeded"; echecs=$((echecs + 1)); }
tr -s ' \n' ' ' < "$travail/sortie" | grep -q "KELVANE_SQLITE_AMALGAMATION=$travail/vide does not hold sqlite3.c and sqlite3.h" \
  || { echo "FAILED: no clear error:"; cat "$travail/sortie"; echecs=$((echecs + 1)); }
[ ! -e "$travail/build/standin/ociliba.dll" ] || { echo "FAILED: a stand-in was built"; echecs=$((echecs + 1)); }
echo "$((3 - echecs)) passed, $echecs failed"
[ "$echecs" -eq 0 ]
