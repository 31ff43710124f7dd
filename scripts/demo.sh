#!/usr/bin/env bash
# Builds kelvane and takes the image of the bundled demo schema, answered by
# the dictionary stand-in; then changes the schema and compares it with that
# first image. Works from any folder.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$racine/scripts/dependances.sh"
installer_dependances "${PAQUETS_CONSTRUCTION[@]}"

build="$racine/build-demo"
cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kelvane standin >/dev/null

demo="$build/demo"
mkdir -p "$demo"
cd "$demo"
rm -f demo.db
cat "$racine/standin/dictionnaire.sql" "$racine/demo/demo.sql" | sqlite3 demo.db

kelvane() {
  # What a terminal leaves of the progress lines: the text after the last CR.
  LD_LIBRARY_PATH="$build/standin" "$build/kelvane" "$@" | sed 's/.*\r//'
}

echo "\$ kelvane demo/***@demo.db -x -s"
kelvane demo/demo@demo.db -x -s
echo
echo "\$ cat DEMO_DEMO.DB.TXT"
tr -d '\r' < DEMO_DEMO.DB.TXT

# The first image was taken before the week's changes that the dictionary
# dates (the evening of 2026-12-14 on): its file says so.
touch -d '2026-12-14 18:00:00' DEMO_DEMO.DB.TXT
sqlite3 demo.db < "$racine/demo/evolution.sql"
echo
echo "# A week later: CLIENTS.NOM widened, PURGER_JOURNAL edited, V_STOCK_PRODUITS dropped, PROMOTIONS added,"
echo "# the grant on CLIENTS revoked, J_PURGE_JOURNAL moved to 5 o'clock, COMMANDES.STATUT defaulting to 'A',"
echo "# PKG_FACTURATION's body left INVALID by two compile errors, the comment of CLIENTS.EMAIL edited,"
echo "# TRG_COMMANDES_AU's WHEN clause edited, a column of V_COMMANDES_CLIENTS renamed, PRODUITS.LIBELLE in bytes again."
echo "\$ kelvane demo/***@demo.db -x -s -r -b -d:DEMO_DEMO.DB.TXT"
kelvane demo/demo@demo.db -x -s -r -b -d:DEMO_DEMO.DB.TXT
echo
echo "\$ cat DEMO_DEMO.DB_DIFF.TXT"
tr -d '\r' < DEMO_DEMO.DB_DIFF.TXT | iconv -f WINDOWS-1252 -t UTF-8
echo
echo "\$ cat DEMO_DEMO.DB_DETAIL.DIFF"
tr -d '\r' < DEMO_DEMO.DB_DETAIL.DIFF | iconv -f WINDOWS-1252 -t UTF-8
echo
echo "# The way back to last week's code, for the DBA to read, then run with sqlplus -L USER@TNS @FILE:"
echo "\$ cat DEMO_DEMO.DB_RETOUR.SQL"
iconv -f WINDOWS-1252 -t UTF-8 < DEMO_DEMO.DB_RETOUR.SQL | sed -n '1,/^SHOW ERRORS$/p'
echo "..."
echo
echo "# The same differences as a page, side by side, to open in any browser:"
echo "#   $demo/DEMO_DEMO.DB_RAPPORT.HTML"
