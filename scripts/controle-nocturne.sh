#!/usr/bin/env bash
# Nightly drift check of one schema: takes tonight's image in FOLDER, compares
# it with the newest earlier one, keeps both, the difference file and the
# console log of the night, and keeps the tree of the objects' definitions in
# FOLDER/definitions (kelvane -a:), committed each night when that folder is
# a git work tree (git init FOLDER/definitions, once).
#
# Usage: controle-nocturne.sh USER/@TNS PASSWORD_FILE FOLDER [SWITCH...]
#   USER/@TNS      the connect string, its password part left empty; /@TNS
#                  for external credentials (an Oracle wallet)
#   PASSWORD_FILE  a file holding the password on its first line, readable
#                  by its owner alone (chmod 600); "-" for external
#                  credentials: no password is read
#   FOLDER         this schema's own folder: image-YYYY-MM-DD.txt,
#                  differences-YYYY-MM-DD.txt, journal-YYYY-MM-DD.log,
#                  with -r rapport-YYYY-MM-DD.html, and definitions/
#   SWITCH...      more of kelvane's switches, as -x, -s, -r, -u:SCHEMA or
#                  -f:RULES (a relative -f: file is taken from the current
#                  folder; -r, which needs an earlier image, from the second
#                  night on)
# Environment: KELVANE, the program (default: kelvane on the PATH); NUIT,
# tonight's date (default: today, YYYY-MM-DD).
# Status: 0 no drift (or the first night), 2 drift, 1 failure (see the log,
# or the line printed when git failed).
set -u
if [ $# -lt 3 ]; then
  echo "usage: $0 USER/@TNS PASSWORD_FILE FOLDER [SWITCH...]" >&2
  exit 1
fi
connexion="$1"
fichier_secret="$2"
dossier="$3"
shift 3
kelvane="${KELVANE:-kelvane}"
nuit="${NUIT:-$(date +%F)}"

if [ "$fichier_secret" = "-" ]; then
  # External credentials: kelvane reads no password.
  secret=/dev/null
  mot_de_passe=()
else
  secret="$(cd "$(dirname "$fichier_secret")" && pwd)/$(basename "$fichier_secret")"
  if [ ! -r "$secret" ] || [ -n "$(find "$secret" -perm /077)" ]; then
    echo "$connexion: $secret must exist and be readable by its owner alone (chmod 600)" >&2
    exit 1
  fi
  mot_de_passe=(-p)
fi
# kelvane runs in FOLDER: the rules file of -f: is named from here. The
# report of -r is kept apart: the first night has nothing to compare with.
switches=()
rapport=()
for s in "$@"; do
  case "$s" in
    -f:[!/]*) switches+=("-f:$PWD/${s#-f:}") ;;
    -r) rapport=(-r) ;;
    *) switches+=("$s") ;;
  esac
done
set -- "${switches[@]}"
mkdir -p "$dossier" && cd "$dossier" || exit 1

image="image-$nuit.txt"
journal="journal-$nuit.log"
# The newest image of an earlier night (ISO dates sort by time), not the
# definitions beside it that -s writes.
precedente="$(ls -1 image-*.txt 2>/dev/null | grep -v -e '_SRC\.txt$' | grep -v -x -F "$image" | sort | tail -n 1)"

if [ -z "$precedente" ]; then
  "$kelvane" "$connexion" "$@" "${mot_de_passe[@]}" -q -a:definitions "-o:$image" < "$secret" > "$journal"
  statut=$?
else
  "$kelvane" "$connexion" "$@" "${rapport[@]}" "${mot_de_passe[@]}" -q -e -a:definitions "-o:$image" \
    "-d:$precedente" < "$secret" > "$journal"
  statut=$?
  # kelvane names its difference file and its report after the user and TNS
  # parts: the only *_DIFF.TXT and *_RAPPORT.HTML in this folder.
  for diff in *_DIFF.TXT; do
    [ -f "$diff" ] && mv -f "$diff" "differences-$nuit.txt"
  done
  for page in *_RAPPORT.HTML; do
    [ -f "$page" ] && mv -f "$page" "rapport-$nuit.html"
  done
fi

# The night's changes of the tree, committed when it is a git work tree of
# its own.
commettre() {
  [ -d definitions ] || return 0
  local racine
  racine="$(git -C definitions rev-parse --show-toplevel 2>/dev/null)" || return 0
  [ "$racine" = "$(cd definitions && pwd -P)" ] || return 0
  local n
  n="$(LC_ALL=C sed -n 's/^\([0-9][0-9]*\) diff.*rence(s) trouv.*e(s), voir.*/\1/p' "$journal" | tail -n 1)"
  [ -n "$n" ] || n=0
  local qui=()
  git -C definitions config user.name > /dev/null || qui+=(-c user.name=kelvane)
  git -C definitions config user.email > /dev/null || qui+=(-c user.email=kelvane@localhost)
  git -C definitions add -A || return 1
  git -C definitions diff --cached --quiet && return 0
  git -C definitions "${qui[@]}" commit -q -m "kelvane $nuit : $n différence(s)" > /dev/null
}

case "$statut" in
  0) ;;
  2) if [ ${#rapport[@]} -ne 0 ] && [ -f "rapport-$nuit.html" ]; then
       echo "$connexion: drift since $precedente, see $PWD/differences-$nuit.txt and $PWD/rapport-$nuit.html"
     else
       echo "$connexion: drift since $precedente, see $PWD/differences-$nuit.txt"
     fi ;;
  *) echo "$connexion: kelvane failed (status $statut), see $PWD/$journal" >&2 ;;
esac
if { [ "$statut" -eq 0 ] || [ "$statut" -eq 2 ]; } && ! commettre > /dev/null 2>&1; then
  echo "$connexion: git could not commit the definitions of $nuit in $PWD/definitions" >&2
  exit 1
fi
exit "$statut"
