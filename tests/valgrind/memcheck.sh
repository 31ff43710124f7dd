#!/usr/bin/env bash
# Runs kelvane under valgrind's memcheck on the demo schema: an image, then a
# comparison with it after the schema changed. Any memory error or leak fails.
# Usage: memcheck.sh BUILD_DIR SOURCE_DIR
set -eu
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
cd "$travail"
cat "$source/standin/dictionnaire.sql" "$source/demo/demo.sql" | sqlite3 demo.db
export LD_LIBRARY_PATH="$build/standin" LANG=C.UTF-8
memcheck() {
  valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    --show-leak-kinds=definite,indirect "$build/kelvane" "$@" > console 2> valgrind.log
  local statut=$?
  if [ "$statut" -ne 0 ]; then
    echo "FAILED: kelvane $* ended with $statut"; cat valgrind.log; return 1
  fi
}
echecs=0
memcheck demo/demo@demo.db -t || echecs=$((echecs + 1))
memcheck demo/demo@demo.db -x -o:avec-x.txt || echecs=$((echecs + 1))
memcheck demo/demo@demo.db -x -s -o:avec-s.txt -q || echecs=$((echecs + 1))
sqlite3 demo.db < "$source/demo/evolution.sql"
memcheck demo/demo@demo.db -d:DEMO_DEMO.DB.TXT || echecs=$((echecs + 1))
grep -q "4 diff" console || { echo "FAILED: the comparison under valgrind"; echecs=$((echecs + 1)); }
memcheck demo/demo@demo.db -x -d:avec-x.txt -q || echecs=$((echecs + 1))
grep -q "13 diff" console || { echo "FAILED: the comparison with -x under valgrind"; echecs=$((echecs + 1)); }
memcheck demo/demo@demo.db -x -s -r -d:avec-s.txt -o:avec-r.txt -q || echecs=$((echecs + 1))
grep -q "^Rapport dans le fichier" console || { echo "FAILED: the report under valgrind"; echecs=$((echecs + 1)); }
echo "$((6 - echecs)) passed, $echecs failed"
[ "$echecs" -eq 0 ]
