#!/usr/bin/env bash
# End-to-end cases of the Windows build, run under Wine: the console in the
# OEM code page (850 for LANG=fr_FR.UTF-8: e-acute is the byte 0x82), the
# exit status, and the bytes of the image and difference files.
# Usage: bout_en_bout.sh BUILD_DIR (a build made with the MinGW toolchain file).
set -u
build="$(cd "$1" && pwd)"
source="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEDEBUG=-all WINEPREFIX="$build/wine" WINEDLLOVERRIDES="mscoree,mshtml=" LANG=fr_FR.UTF-8
unset LC_ALL LC_CTYPE WINEPATH
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1

travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
reussis=0
echecs=0

# kelvane ARGS... in the working folder; its console goes to $travail/console.
kelvane() {
  (cd "$travail/cas" && wine "$build/kelvane.exe" "$@" > "$travail/console")
  statut=$?
}

# kelvane_entree INPUT ARGS...: the same with INPUT on its standard input.
kelvane_entree() {
  local entree="$1"
  shift
  (cd "$travail/cas" && printf "$entree" | wine "$build/kelvane.exe" "$@" > "$travail/console")
  statut=$?
}

# identique NAME EXPECTED_FILE ACTUAL_FILE
identique() {
  if cmp -s "$2" "$3"; then
    reussis=$((reussis + 1))
  else
    echecs=$((echecs + 1))
    echo "FAILED: $1"
    echo "  expected: $(od -c "$2" | head -20)"
    echo "  actual:   $(od -c "$3" | head -20)"
  fi
}

# statut_attendu NAME STATUS
statut_attendu() {
  if [ "$statut" -eq "$2" ]; then
    reussis=$((reussis + 1))
  else
    echecs=$((echecs + 1))
    echo "FAILED: $1: status $statut, expected $2"
  fi
}

nouveau_cas() {
  rm -rf "$travail/cas"
  mkdir -p "$travail/cas"
}

attendu() { printf "$@" > "$travail/attendu"; }

banniere='kelvane v0.6 - r\202alisation d'"'"'image texte d'"'"'une BDD\r\n\r\n'

nouveau_cas
kelvane
attendu "${banniere}Usage : kelvane user/pwd@TNS [-o:nom_fichier_resultat] [-d:nom_fichier_a_comparer]\r\nsi -d alors r\202sultat dans fichier [user_tns_DIFF.TXT]\r\n"
identique "no argument: console" "$travail/attendu" "$travail/console"
statut_attendu "no argument" 1

nouveau_cas
kelvane scott/tiger
attendu "${banniere}scott/\r\nErreur la cha\214ne TNS semble mal form\202e\r\nUtiliser le format user/pwd@TNS\r\n"
identique "malformed connect string: console" "$travail/attendu" "$travail/console"
statut_attendu "malformed connect string" 1

# No ociliba.dll anywhere the loader looks.
nouveau_cas
# SCOTT, who owns nothing, with the role that opens the DBA_ views.
{ cat "$source/standin/dictionnaire.sql"
  echo "insert into dba_users values ('SCOTT', 'tiger'); insert into dba_role_privs values ('SCOTT', 'DBA');"
} | sqlite3 "$travail/cas/base.db"
kelvane scott/tiger@base.db
# The message, then the cause: the file tried, with the loader's own text.
attendu "${banniere}Erreur d'initialisation OCI, votre client oracle est-il bien install\202 ?\r\nCause : biblioth\212que OCILIB introuvable, fichiers essay\202s : ociliba.dll: "
head -c "$(wc -c < "$travail/attendu")" "$travail/console" > "$travail/debut"
identique "no ociliba.dll: console" "$travail/attendu" "$travail/debut"
[ "$(tail -c 2 "$travail/console" | od -An -c | tr -d ' ')" = '\r\n' ] && [ "$(grep -c . "$travail/console")" -eq 4 ] && reussis=$((reussis + 1)) || { echecs=$((echecs + 1)); echo "FAILED: no ociliba.dll: the cause is one line"; }
statut_attendu "no ociliba.dll" 1
[ -z "$(ls "$travail/cas" | grep -v base.db)" ] && reussis=$((reussis + 1)) || { echecs=$((echecs + 1)); echo "FAILED: no ociliba.dll wrote a file"; }

# A whole run on the stand-in, then a comparison with an earlier image.
cp "$build/standin/ociliba.dll" "$travail/cas/"
kelvane scott/tiger@base.db -t
sections=""
image='** image v0.6 **\r\n\r\n'
for s in TABLE INDEX PROCEDURE FUNCTION PACKAGE "PACKAGE BODY" TRIGGER VIEW; do
  if [ "$s" = INDEX ]; then compte="$s : 0"; else compte="$s(S) : 0"; fi
  sections="$sections$(printf '%100s' '')\r$compte\r\n"
  entete="[$s]"
  image="$image\r\n$entete\r\n$(printf '%*s' ${#entete} '' | tr ' ' '*')\r\n\r\n"
done
debut="${banniere}Connexion sur : scott@base.db\r\nFichier r\202sultat : SCOTT_BASE.DB.TXT\r\n$sections"
head -c "$(printf "$debut" | wc -c)" "$travail/console" > "$travail/debut"
attendu "$debut"
identique "image run: console" "$travail/attendu" "$travail/debut"
if tail -c +"$(( $(printf "$debut" | wc -c) + 1 ))" "$travail/console" | tr -d '\r' | LC_ALL=C grep -a -q -E '^Dur.e traitement +[0-9]+\.[0-9]{2} secondes$'; then
  reussis=$((reussis + 1))
else
  echecs=$((echecs + 1)); echo "FAILED: image run: duration line"
fi
statut_attendu "image run" 0
attendu "$image"
identique "image run: image file" "$travail/attendu" "$travail/cas/SCOTT_BASE.DB.TXT"

printf '[TABLE]\r\nOLD\t0000abcd\r\n' > "$travail/cas/old.txt"
kelvane scott/tiger@base.db -d:old.txt
attendu "${banniere}Connexion sur : scott@base.db\r\nFichier r\202sultat : SCOTT_BASE.DB.TXT\r\nPuis comparaison avec le fichier : old.txt\r\n${sections}Lecture du fichier \205 comparer old.txt\r\nEcriture des diff\202rences dans le fichier SCOTT_BASE.DB_DIFF.TXT\r1 diff\202rence(s) trouv\202e(s), voir le fichier SCOTT_BASE.DB_DIFF.TXT\r\n"
identique "comparison: console" "$travail/attendu" "$travail/console"
statut_attendu "comparison" 0
attendu 'Comparaison BDD scott@base.db   par rapport au fichier old.txt\r\n\r\n\r\n[TABLE]\r\n\r\nOLD\t0000abcd\t(pas dans BDD)\r\n\r\n\r\n1 diff\351rence(s) trouv\351e(s)\r\n'
identique "comparison: difference file" "$travail/attendu" "$travail/cas/SCOTT_BASE.DB_DIFF.TXT"

# Last run's image under the default name: read as it was, then replaced;
# both finished files are moved over the existing ones.
printf 'old image\r\n' > "$travail/cas/SCOTT_BASE.DB.TXT"
kelvane scott/tiger@base.db -d:SCOTT_BASE.DB.TXT
statut_attendu "comparison with the image being replaced" 0
attendu "$image"
identique "comparison with the image being replaced: image" "$travail/attendu" "$travail/cas/SCOTT_BASE.DB.TXT"
attendu 'Comparaison BDD scott@base.db   par rapport au fichier SCOTT_BASE.DB.TXT\r\nAucune diff\351rence constat\351e\r\n'
identique "comparison with the image being replaced: difference file" "$travail/attendu" "$travail/cas/SCOTT_BASE.DB_DIFF.TXT"
LC_ALL=C ls -A "$travail/cas" > "$travail/liste"
printf 'SCOTT_BASE.DB.TXT\nSCOTT_BASE.DB_DIFF.TXT\nbase.db\nociliba.dll\nold.txt\n' > "$travail/attendu"
identique "no temporary file left" "$travail/attendu" "$travail/liste"

# -e: status 2 on drift; -p: the password from a pipe, a CR LF after it; -q.
kelvane_entree 'tiger\r\n' scott/@base.db -p -q -e -d:old.txt
statut_attendu "drift status with the password from a pipe" 2
comptes=""
for s in TABLE INDEX PROCEDURE FUNCTION PACKAGE "PACKAGE BODY" TRIGGER VIEW; do
  if [ "$s" = INDEX ]; then comptes="$comptes$s : 0\r\n"; else comptes="$comptes$s(S) : 0\r\n"; fi
done
attendu "${banniere}Connexion sur : scott@base.db\r\nFichier r\202sultat : SCOTT_BASE.DB.TXT\r\nPuis comparaison avec le fichier : old.txt\r\n${comptes}Lecture du fichier \205 comparer old.txt\r\n1 diff\202rence(s) trouv\202e(s), voir le fichier SCOTT_BASE.DB_DIFF.TXT\r\n"
identique "drift status with the password from a pipe: console" "$travail/attendu" "$travail/console"
kelvane_entree 'tiger\n' scott/@base.db -p -e -d:SCOTT_BASE.DB.TXT
statut_attendu "no drift status with the password from a pipe" 0
kelvane_entree 'wrong\n' scott/tiger@base.db -p
statut_attendu "password from a pipe replaces the connect string's" 1

# -s: the definitions beside the image, the detail after the difference file.
printf '[TABLE]\r\nOLD\t0000abcd\r\n' > "$travail/cas/old.txt"
kelvane scott/tiger@base.db -s -q -d:old.txt
statut_attendu "a run with definitions" 0
attendu "${banniere}Connexion sur : scott@base.db\r\nFichier r\202sultat : SCOTT_BASE.DB.TXT\r\nPuis comparaison avec le fichier : old.txt\r\n${comptes}Lecture du fichier \205 comparer old.txt\r\n1 diff\202rence(s) trouv\202e(s), voir le fichier SCOTT_BASE.DB_DIFF.TXT\r\nD\202tail des diff\202rences dans le fichier SCOTT_BASE.DB_DETAIL.DIFF\r\n"
identique "a run with definitions: console" "$travail/attendu" "$travail/console"
attendu '** kelvane definitions v1 **\r\n'
identique "a run with definitions: definitions file" "$travail/attendu" "$travail/cas/SCOTT_BASE.DB_SRC.TXT"
attendu 'D\351tail des diff\351rences BDD scott@base.db   par rapport au fichier old.txt\r\ndiff kelvane TABLE OLD\r\n0000abcd\t(pas dans BDD)\r\n(d\351finition pr\351c\351dente inconnue)\r\n'
identique "a run with definitions: detail file" "$travail/attendu" "$travail/cas/SCOTT_BASE.DB_DETAIL.DIFF"

# -u: the schema bound to the DBA_ views' queries; its name in the files'.
kelvane scott/tiger@base.db -u:hr
statut_attendu "a run on the DBA_ views" 0
attendu "${banniere}Connexion sur : scott@base.db\r\nSch\202ma : hr\r\nFichier r\202sultat : HR_BASE.DB.TXT\r\n$sections"
identique "a run on the DBA_ views: console" "$travail/attendu" "$travail/console"
attendu "$image"
identique "a run on the DBA_ views: image" "$travail/attendu" "$travail/cas/HR_BASE.DB.TXT"

# Names that Windows takes for its devices or shortens: every object in the
# tree, one file each; the detail applies with patch -p1 to a copy of the
# previous tree.
nouveau_cas
cp "$build/standin/ociliba.dll" "$travail/cas/"
cat "$source/standin/dictionnaire.sql" "$source/tests/fixtures/noms_windows.sql" | sqlite3 "$travail/cas/base.db"
kelvane scott/tiger@base.db -s -q -o:hier.txt -a:hier
statut_attendu "device names: first tree" 0
(cd "$travail/cas/hier" && find . -type f | LC_ALL=C sort) > "$travail/liste"
printf '%s\n' ./INDEX/%43ON.PK_CON ./TABLE/%41UX ./TABLE/%43OM1.LOG ./TABLE/%43ON ./TABLE/%4EUL ./TABLE/A \
  ./TABLE/A%2E ./TABLE/B%20 ./TABLE/COM10 ./VIEW/%50RN > "$travail/attendu"
identique "device names: one file each" "$travail/attendu" "$travail/liste"
attendu 'POINT CHAR 1 0 0 Y\n'
identique "device names: A. has its own file" "$travail/attendu" "$travail/cas/hier/TABLE/A%2E"
attendu 'SANS CHAR 2 0 0 Y\n'
identique "device names: A has its own file" "$travail/attendu" "$travail/cas/hier/TABLE/A"
echo "update dba_tab_columns set data_length = data_length + 1 where table_name <> 'A';
delete from dba_tables where table_name = 'NUL'; delete from dba_tab_columns where table_name = 'NUL';
insert into dba_tables values ('SCOTT', 'LPT1');
insert into dba_tab_columns values ('SCOTT', 'LPT1', 'P', 'CHAR', 1, null, null, 'Y', 1, null);" |
  sqlite3 "$travail/cas/base.db"
cp -r "$travail/cas/hier" "$travail/cas/patche"
kelvane scott/tiger@base.db -s -q -d:hier.txt -a:hier
statut_attendu "device names: second tree" 0
if (cd "$travail/cas/patche" && patch -p1 -s -E --no-backup-if-mismatch < ../SCOTT_BASE.DB_DETAIL.DIFF > /dev/null 2>&1) &&
  diff -r "$travail/cas/hier" "$travail/cas/patche" > /dev/null; then
  reussis=$((reussis + 1))
else
  echecs=$((echecs + 1)); echo "FAILED: device names: the detail takes the previous tree to the new one"
fi
[ -f "$travail/cas/hier/TABLE/%4CPT1" ] && [ ! -e "$travail/cas/hier/TABLE/%4EUL" ] && reussis=$((reussis + 1)) ||
  { echecs=$((echecs + 1)); echo "FAILED: device names: LPT1 added, NUL removed"; }

kelvane scott/wrong@base.db
statut_attendu "connection refused" 1
attendu "${banniere}Connexion sur : scott@base.db\r\nFichier r\202sultat : SCOTT_BASE.DB.TXT\r\nErreur de connexion 1017 : ORA-01017: invalid username/password; logon denied\r\n"
identique "connection refused: console" "$travail/attendu" "$travail/console"

echo "$reussis passed, $echecs failed"
[ "$echecs" -eq 0 ]
