#!/usr/bin/env bash
# Checks that every file of src/ includes only headers of its own folder and
# of the folders listed below its own in the table of doc/code.md, the top
# line being src/ itself. Prints each include that breaks it; status 1 then.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The folders from the top down, as the table names them ("." for src/).
couches=()
while IFS= read -r dossier; do
  dossier="${dossier#src}"
  dossier="${dossier#/}"
  dossier="${dossier%/}"
  couches+=("${dossier:-.}")
done < <(sed -n 's/^| `\(src\/[^`]*\)`.*/\1/p' "$racine/doc/code.md")
if (( ${#couches[@]} < 2 )); then
  echo "doc/code.md: no table of folders" >&2
  exit 1
fi

rang() {
  local i
  for i in "${!couches[@]}"; do
    if [[ "${couches[$i]}" == "$1" ]]; then echo "$i"; return; fi
  done
  echo -1
}

fautes=0
while IFS= read -r -d '' fichier; do
  relatif="${fichier#"$racine"/src/}"
  dossier="$(dirname "$relatif")"
  r="$(rang "$dossier")"
  if (( r < 0 )); then
    echo "src/$relatif: its folder is not in doc/code.md's table"
    fautes=1
    continue
  fi
  while IFS= read -r inclus; do
    if [[ "$inclus" == */* ]]; then cible="${inclus%%/*}"; else cible=.; fi
    ri="$(rang "$cible")"
    if [[ "$cible" != "$dossier" ]] && (( ri <= r )); then
      echo "src/$relatif includes $inclus, from a folder above its own"
      fautes=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$fichier")
done < <(find "$racine/src" \( -name '*.h' -o -name '*.cc' \) -print0 | sort -z)
exit "$fautes"
