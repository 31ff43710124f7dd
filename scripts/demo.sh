#!/usr/bin/env bash
# Builds kelvane and takes the image of the bundled demo schema, answered by
# the dictionary stand-in. Works from any folder.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$racine/scripts/dependances.sh"
installer_dependances "${PAQUETS_CONSTRUCTION[@]}"

build="$racine/build"
cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target kelvane standin >/dev/null

demo="$build/demo"
mkdir -p "$demo"
cd "$demo"
rm -f demo.db
cat "$racine/standin/dictionnaire.sql" "$racine/demo/demo.sql" | sqlite3 demo.db

echo "\$ kelvane demo/***@demo.db"
LD_LIBRARY_PATH="$build/standin" "$build/kelvane" demo/demo@demo.db | sed 's/.*\r//'
echo
echo "\$ cat DEMO_DEMO.DB.TXT"
tr -d '\r' < DEMO_DEMO.DB.TXT
