#!/usr/bin/env bash
# The Windows build writes, under Wine, byte for byte the files that the
# Linux build writes on the same dictionary files: image, difference file,
# definitions, detail, report and script (but for their local time) and
# tree, with -x, -s, -d:, -u:, -f:, -a:, -r, -b and their combinations, on
# the project's SQL fixtures and on random schemas; the Windows side with
# NLS_LANG unset. The consoles are equal once the Windows one is taken from
# its OEM code page (CP850 in a French prefix) and its CR LF line ends made
# line feeds.
# Usage: memes_octets.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
set -u
windows="$(cd "$1" && pwd)"
linux="$(cd "$2" 2>/dev/null && pwd)" || { echo "FAILED: no Linux build in $2"; exit 1; }
source="$(cd "$(dirname "$0")/../.." && pwd)"
[ -x "$linux/kelvane" ] && [ -x "$linux/tests/kelvane_generer_schema" ] ||
  { echo "FAILED: $linux holds no kelvane and no schema generator (build it first)"; exit 1; }
export WINEDEBUG=-all WINEPREFIX="$windows/wine" WINEDLLOVERRIDES="mscoree,mshtml=" LANG=fr_FR.UTF-8
unset LC_ALL LC_CTYPE WINEPATH NLS_LANG
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1

travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
reussis=0
echecs=0

# A DBA account beside the schema's owner, for -u:.
comptes="insert into dba_users values ('DBA_USER', 'dba'); insert into dba_role_privs values ('DBA_USER', 'DBA');"
# Last week: a column narrower, a view more, a source line other.
semaine="update dba_tab_columns set data_length = data_length + 1 where rowid = (select min(rowid) from dba_tab_columns);
insert into dba_views select username, 'V_SEMAINE', 'select 1 from dual' from dba_users limit 1;
update dba_source set text = text || ' -- avant' where rowid = (select min(rowid) from dba_source);"
printf 'VIEW:V_*\n*:*.SYS_C*\n!VIEW:V_EMP\n' > "$travail/regles"

# base SQL_FILE DIR [EXTRA_SQL]: a dictionary file in DIR.
base() {
  { cat "$source/standin/dictionnaire.sql" "$1"; echo "$comptes"; echo "${3:-}"; } | sqlite3 "$2/base.db"
}

# un_cas NAME SQL_FILE OWNER CONNECT SWITCHES...: both builds in folders of
# their own, on copies of one dictionary file and of last week's files, taken
# by OWNER (a connect string).
un_cas() {
  local nom="$1" sql="$2" proprietaire="$3" connexion="$4"
  shift 4
  rm -rf "$travail/l" "$travail/w" "$travail/avant"
  mkdir -p "$travail/l" "$travail/w" "$travail/avant"
  base "$sql" "$travail/avant" "$semaine"
  (cd "$travail/avant" && LD_LIBRARY_PATH="$linux/standin" "$linux/kelvane" "$proprietaire" -x -s -q -o:old.txt \
    -a:arbre > /dev/null)
  base "$sql" "$travail/l"
  cp "$travail/l/base.db" "$travail/w/"
  for d in l w; do
    cp "$travail/avant/old.txt" "$travail/avant/old_SRC.txt" "$travail/$d/"
    cp -r "$travail/avant/arbre" "$travail/$d/"
  done
  cp "$windows/standin/ociliba.dll" "$travail/w/"
  (cd "$travail/l" && LD_LIBRARY_PATH="$linux/standin" "$linux/kelvane" "$connexion" "$@" > "$travail/console.l")
  local statut_l=$?
  (cd "$travail/w" && wine "$windows/kelvane.exe" "$connexion" "$@" > "$travail/console.w.oem")
  local statut_w=$?
  rm -f "$travail/w/ociliba.dll"
  iconv -f CP850 -t UTF-8 "$travail/console.w.oem" | sed 's/\r$//' > "$travail/console.w"
  local faute="" d
  [ "$statut_l" -eq "$statut_w" ] || faute="status $statut_l on Linux, $statut_w on Windows"
  [ "$statut_l" -ne 1 ] || faute="${faute:-the run failed: $(tail -2 "$travail/console.l")}"
  cmp -s "$travail/console.l" "$travail/console.w" || faute="${faute:-the consoles differ: $(diff "$travail/console.l" "$travail/console.w" | head -5)}"
  (cd "$travail/l" && find . -type f | LC_ALL=C sort) > "$travail/liste.l"
  (cd "$travail/w" && find . -type f | LC_ALL=C sort) > "$travail/liste.w"
  cmp -s "$travail/liste.l" "$travail/liste.w" || faute="${faute:-other files: $(diff "$travail/liste.l" "$travail/liste.w" | head -5)}"
  local fichier
  while read -r fichier; do
    case "$fichier" in
      # The report's local time of the run (its title's and the header's), and that of the file it was
      # compared with (each build's own copy), aside.
      *_RAPPORT.HTML)
        cmp -s <(sed 's|\(<title>.*\) [0-9-]* [0-9:]*</title>|\1</title>|; s|<p class="quand">[^<]*</p>|<p class="quand"></p>|; s|\(<p class="fichier">[^<]*\), modifi[^<]*</p>|\1</p>|' "$travail/l/$fichier") \
          <(sed 's|\(<title>.*\) [0-9-]* [0-9:]*</title>|\1</title>|; s|<p class="quand">[^<]*</p>|<p class="quand"></p>|; s|\(<p class="fichier">[^<]*\), modifi[^<]*</p>|\1</p>|' "$travail/w/$fichier") ||
          faute="${faute:-$fichier differs}" ;;
      # The script's local time of the run aside.
      *_RETOUR.SQL)
        cmp -s <(sed '3s/^-- .crit le .*$//' "$travail/l/$fichier") <(sed '3s/^-- .crit le .*$//' "$travail/w/$fichier") ||
          faute="${faute:-$fichier differs}" ;;
      *) cmp -s "$travail/l/$fichier" "$travail/w/$fichier" || faute="${faute:-$fichier differs}" ;;
    esac
  done < "$travail/liste.l"
  if [ -z "$faute" ]; then
    reussis=$((reussis + 1))
  else
    echecs=$((echecs + 1))
    echo "FAILED: $nom ($connexion $*): $faute"
  fi
}

# Each fixture with a few sets of switches.
for f in "$source"/tests/fixtures/*.sql "$source/demo/demo.sql"; do
  nom="$(basename "$f" .sql)"
  proprietaire="$(sed -n "s/^insert into dba_users values ('\([A-Z_]*\)'.*/\1/p" "$f" | head -n 1)"
  mot_de_passe="$(sed -n "s/^insert into dba_users values ('$proprietaire', '\([^']*\)').*/\1/p" "$f" | head -n 1)"
  [ -n "$proprietaire" ] || { echo "FAILED: $nom: no owner found"; echecs=$((echecs + 1)); continue; }
  tape="$proprietaire/$mot_de_passe@base.db"
  un_cas "$nom" "$f" "$tape" "$tape"
  un_cas "$nom" "$f" "$tape" "$tape" -x -s -d:old.txt -r -b
  un_cas "$nom" "$f" "$tape" "$tape" -d:old.txt -e -q -f:../regles -a:arbre -r
  un_cas "$nom" "$f" "$tape" "dba_user/dba@base.db" "-u:$proprietaire" -x -s -d:old.txt -a:arbre
done

# Random schemas of the randomised tests' generator.
for graine in 1 2 3 4 5 6; do
  {
    echo "insert into dba_users values ('SCOTT', 'tiger');"
    "$linux/tests/kelvane_generer_schema" "$graine" SCOTT
  } > "$travail/aleatoire.sql"
  un_cas "random schema $graine" "$travail/aleatoire.sql" scott/tiger@base.db scott/tiger@base.db -x -s -d:old.txt -a:arbre -r -b
  un_cas "random schema $graine" "$travail/aleatoire.sql" scott/tiger@base.db dba_user/dba@base.db -u:scott -s -d:old.txt -e
done

echo "$reussis passed, $echecs failed"
[ "$echecs" -eq 0 ]
