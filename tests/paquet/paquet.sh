#!/usr/bin/env bash
# Builds the Debian package, installs it into a scratch root, runs the
# installed kelvane without argument and reads its manual page.
# Usage: paquet.sh BUILD_DIR
set -eu
build="$(cd "$1" && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
(cd "$travail" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb="$(ls "$travail"/kelvane_*.deb)"
dpkg-deb --contents "$deb" > "$travail/contenu"
racine="$travail/racine"
dpkg-deb -x "$deb" "$racine"

echecs=0
verifier() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; echecs=$((echecs + 1)); fi
}
verifier "the program is installed" '[ -x "$racine/usr/bin/kelvane" ]'
verifier "the example rules file is installed" 'cmp -s "$racine/usr/share/kelvane/filtre-oracle.txt" "$(dirname "$0")/../../doc/filtre-oracle.txt"'
verifier "the documents are installed" '[ -f "$racine/usr/share/doc/kelvane/README.md" ] && [ -f "$racine/usr/share/doc/kelvane/nightly.md" ]'
verifier "the stand-in is not" '! grep -q -i ocilib "$travail/contenu"'
set +e
LANG=C.UTF-8 "$racine/usr/bin/kelvane" > "$travail/console"
statut=$?
set -e
printf 'kelvane v0.6 - r\303\251alisation d'"'"'image texte d'"'"'une BDD\n\nUsage : kelvane user/pwd@TNS [-o:nom_fichier_resultat] [-d:nom_fichier_a_comparer]\nsi -d alors r\303\251sultat dans fichier [user_tns_DIFF.TXT]\n' > "$travail/attendu"
verifier "without argument it prints its usage" 'cmp -s "$travail/attendu" "$travail/console"'
verifier "without argument its status is 1" '[ "$statut" -eq 1 ]'
page="$(ls "$racine"/usr/share/man/man1/kelvane.1*)"
MANWIDTH=80 man -l "$page" 2>/dev/null > "$travail/page" || true
verifier "the manual page reads" 'grep -q "SYNOPSIS" "$travail/page" && grep -q "EXIT STATUS" "$travail/page" && grep -q "kelvane user/password@tns" "$travail/page"'
[ "$echecs" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
