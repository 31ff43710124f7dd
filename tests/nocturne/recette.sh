#!/usr/bin/env bash
# Runs the nightly drift check of the README (scripts/controle-nocturne.sh)
# on the stand-in: a first night, then a night after the demo schema changed.
# Usage: recette.sh BUILD_DIR SOURCE_DIR
set -u
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
export KELVANE="$build/kelvane" LD_LIBRARY_PATH="$build/standin"
script="$source/scripts/controle-nocturne.sh"

echecs=0
verifier() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; echecs=$((echecs + 1)); fi
}

cd "$travail"
cat "$source/standin/dictionnaire.sql" "$source/demo/demo.sql" | sqlite3 demo.db
printf 'demo\n' > mdp
chmod 644 mdp
NUIT=2026-12-20 bash "$script" "demo/@$travail/demo.db" mdp demo > sortie 2>&1
verifier "a password file that others can read is refused" '[ $? -eq 1 ] && [ ! -e demo ]'
chmod 600 mdp

NUIT=2026-12-21 bash "$script" "demo/@$travail/demo.db" mdp demo > sortie 2>&1
statut=$?
verifier "the first night ends with status 0" '[ $statut -eq 0 ]'
verifier "the first night keeps its image, log and tree" \
  '[ "$(ls demo)" = "$(printf "definitions\nimage-2026-12-21.txt\njournal-2026-12-21.log")" ]'
verifier "its tree holds the definitions" '[ -s demo/definitions/TABLE/CLIENTS ] && [ -s "demo/definitions/PACKAGE BODY/PKG_FACTURATION" ]'
verifier "the log has no progress line" '! grep -q $'"'"'\r'"'"' demo/journal-2026-12-21.log'

sqlite3 demo.db < "$source/demo/evolution.sql"
cp demo/image-2026-12-21.txt premiere
NUIT=2026-12-22 bash "$script" "demo/@$travail/demo.db" mdp demo > sortie 2>&1
statut=$?
verifier "a night with drift ends with status 2" '[ $statut -eq 2 ]'
verifier "it says so" 'grep -q "drift since image-2026-12-21.txt" sortie'
verifier "both images, the differences and both logs are kept" \
  '[ "$(ls demo | tr "\n" " ")" = "definitions differences-2026-12-22.txt image-2026-12-21.txt image-2026-12-22.txt journal-2026-12-21.log journal-2026-12-22.log " ]'
verifier "the first image is untouched" 'cmp -s premiere demo/image-2026-12-21.txt'
verifier "the differences are the demo's four" 'LC_ALL=C grep -a -q "^4 diff.rence(s) trouv.e(s)" <(tr -d "\r" < demo/differences-2026-12-22.txt)'

NUIT=2026-12-23 bash "$script" "demo/@$travail/demo.db" mdp demo > sortie 2>&1
statut=$?
verifier "a night without drift ends with status 0" '[ $statut -eq 0 ]'
verifier "it compares with the newest image" 'grep -q "image-2026-12-22.txt" demo/journal-2026-12-23.log'

# Switches after the folder go to kelvane: a DBA account's nightly check of
# the demo schema through the DBA_ views, with -x.
sqlite3 demo.db "insert into dba_users values ('KELVANE_RO', 'ro'); insert into dba_role_privs values ('KELVANE_RO', 'SELECT_CATALOG_ROLE');"
printf 'ro\n' > ro
chmod 600 ro
NUIT=2026-12-22 bash "$script" "kelvane_ro/@$travail/demo.db" ro dba -u:demo -x > sortie 2>&1
statut=$?
verifier "a DBA account's first night ends with status 0" '[ $statut -eq 0 ]'
verifier "its image has the sections of -x" 'grep -q "^\[JOB\]" <(tr -d "\r" < dba/image-2026-12-22.txt)'
NUIT=2026-12-23 bash "$script" "kelvane_ro/@$travail/demo.db" ro dba -u:demo -x > sortie 2>&1
statut=$?
verifier "and the next night without drift with 0" '[ $statut -eq 0 ]'

# Rules passed on: a relative rules file, read from the folder the script
# was started in, leaves the demo's changed objects out of the comparison.
sqlite3 demo.db "update dba_source set text = '  null;' where owner = 'DEMO' and name = 'PURGER_JOURNAL' and line = 3;"
printf 'PROCEDURE:PURGER_*\n' > regles
NUIT=2026-12-24 bash "$script" "demo/@$travail/demo.db" mdp demo -f:regles > sortie 2>&1
statut=$?
verifier "a night whose only change the rules leave out ends with status 0" '[ $statut -eq 0 ]'
verifier "its log counts what was left out" 'grep -a -q "^Filtre $travail/regles : 1 objet" demo/journal-2026-12-24.log'

# External credentials: "-" for the password file, /@TNS for the connect
# string; the image is named after the user the server gives.
sqlite3 demo.db "insert into standin_externe values ('DEMO');"
NUIT=2026-12-21 bash "$script" "/@$travail/demo.db" - externe > sortie 2>&1
statut=$?
verifier "an external first night ends with status 0" '[ $statut -eq 0 ]'
verifier "its log names the user" 'grep -q "^Utilisateur : DEMO$" externe/journal-2026-12-21.log'
"$KELVANE" "demo/demo@$travail/demo.db" -q -o:tape.txt > /dev/null
verifier "its image is the one of the user typed" 'cmp -s externe/image-2026-12-21.txt tape.txt'
sqlite3 demo.db "update dba_tab_columns set data_length = 160 where owner = 'DEMO' and table_name = 'CLIENTS' and column_name = 'NOM';"
NUIT=2026-12-22 bash "$script" "/@$travail/demo.db" - externe > sortie 2>&1
statut=$?
verifier "an external night with drift ends with status 2" '[ $statut -eq 2 ]'
verifier "and keeps its differences" '[ -f externe/differences-2026-12-22.txt ]'

# The tree in git: the DBA ran git init once; no identity configured, so
# the commits are kelvane's.
cat "$source/standin/dictionnaire.sql" "$source/demo/demo.sql" | sqlite3 git.db
mkdir -p git/definitions
export HOME="$travail/maison" GIT_CONFIG_NOSYSTEM=1
mkdir -p "$HOME"
git -C git/definitions init -q
NUIT=2026-12-21 bash "$script" "demo/@$travail/git.db" mdp git > sortie 2>&1
statut=$?
verifier "a first night in git ends with status 0" '[ $statut -eq 0 ]'
verifier "it commits the whole tree" '[ "$(git -C git/definitions log --format=%s)" = "kelvane 2026-12-21 : 0 différence(s)" ] && [ -z "$(git -C git/definitions status --porcelain)" ]'
verifier "as kelvane" '[ "$(git -C git/definitions log -1 --format="%an <%ae> %cn <%ce>")" = "kelvane <kelvane@localhost> kelvane <kelvane@localhost>" ]'
sqlite3 git.db "update dba_tab_columns set data_length = 150 where owner = 'DEMO' and table_name = 'CLIENTS' and column_name = 'NOM';
  update dba_source set text = '  null;' where owner = 'DEMO' and name = 'PURGER_JOURNAL' and line = 3;"
NUIT=2026-12-22 bash "$script" "demo/@$travail/git.db" mdp git > sortie 2>&1
statut=$?
verifier "a night with changes ends with status 2" '[ $statut -eq 2 ]'
verifier "it makes one commit more" '[ "$(git -C git/definitions rev-list --count HEAD)" = 2 ]'
verifier "named after the night and its differences" '[ "$(git -C git/definitions log -1 --format=%s)" = "kelvane 2026-12-22 : 2 différence(s)" ]'
verifier "whose files are exactly the changed objects" \
  '[ "$(git -C git/definitions show --name-only --format= HEAD | sort | tr "\n" " ")" = "PROCEDURE/PURGER_JOURNAL TABLE/CLIENTS " ]'
NUIT=2026-12-23 bash "$script" "demo/@$travail/git.db" mdp git > sortie 2>&1
statut=$?
verifier "a night without change ends with status 0" '[ $statut -eq 0 ]'
verifier "and makes no commit" '[ "$(git -C git/definitions rev-list --count HEAD)" = 2 ]'
# A git that fails (another git holds the index): one line, status 1, the
# night's files in place.
touch git/definitions/.git/index.lock
sqlite3 git.db "update dba_source set text = '  null; null;' where owner = 'DEMO' and name = 'PURGER_JOURNAL' and line = 3;"
NUIT=2026-12-24 bash "$script" "demo/@$travail/git.db" mdp git > sortie 2>&1
statut=$?
verifier "a git failure ends with status 1" '[ $statut -eq 1 ] && [ "$(grep -c "git could not commit" sortie)" = 1 ]'
verifier "and leaves the night's image and tree" '[ -f git/image-2026-12-24.txt ] && grep -q "null; null;" git/definitions/PROCEDURE/PURGER_JOURNAL'
rm -f git/definitions/.git/index.lock

# -s -r: the first night has no report; from the second on, the night's
# report beside its difference file, named in the drift line.
cat "$source/standin/dictionnaire.sql" "$source/demo/demo.sql" | sqlite3 page.db
NUIT=2026-12-21 bash "$script" "demo/@$travail/page.db" mdp page -s -r > sortie 2>&1
statut=$?
verifier "a first night with -r ends with status 0" '[ $statut -eq 0 ] && ! ls page | grep -q -i rapport'
sqlite3 page.db < "$source/demo/evolution.sql"
NUIT=2026-12-22 bash "$script" "demo/@$travail/page.db" mdp page -s -r > sortie 2>&1
statut=$?
verifier "a night of drift with -r ends with status 2" '[ $statut -eq 2 ]'
verifier "and keeps the night's report" '[ -s page/rapport-2026-12-22.html ] && ! ls page | grep -q RAPPORT'
verifier "which the drift line names" \
  'grep -q "drift since image-2026-12-21.txt, see $travail/page/differences-2026-12-22.txt and $travail/page/rapport-2026-12-22.html" sortie'
verifier "and which holds the four differences" '[ "$(grep -c "<details id=" page/rapport-2026-12-22.html)" = 4 ]'
verifier "with their detail, as -s gives it" '[ "$(grep -c "<table class=\"cote-a-cote\">" page/rapport-2026-12-22.html)" = 4 ]'

[ "$echecs" -eq 0 ]
