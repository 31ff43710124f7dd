#!/usr/bin/env bash
# Times kelvane on large stand-in schemas and reports the peak memory of
# each run. Usage: bench/mesurer.sh [DOSSIER_DE_TRAVAIL]
# The schemas (several GB of SQLite at the largest sizes) go to the working
# folder, /tmp/kelvane-bench by default. KELVANE_BENCH_PARTIES chooses the
# parts (default "base comparaison sources"):
#   base         runs with and without -d:, by schema size (the lists)
#   comparaison  the comparison phase alone on 1,000,000 entries, against
#                GNU diff and comm -3; runs with -d: in the same two cases
#   sources      runs with -s against plain runs, and -s -d: against -d:
#   filtre       whole runs on 200,000 objects, plain against runs with the
#                50 rules of bench/regles-50-prefixes.txt and of
#                bench/regles-50.txt (least CPU time of 7 alternating rounds)
#   arborescence runs with -a: over a tree that matches the schema, and
#                first runs that write every file, against runs with -s
#   rapport      -s -d: -r against -s -d: with 10,000 tables changed of 600,000 objects, the
#                report's size, and Chromium's time to load it (--dump-dom)
# KELVANE_BENCH_OBJETS=N makes every schema and image of N objects instead
# (packages of KELVANE_BENCH_LIGNES lines, 20 by default then): the whole
# script then runs in seconds, as CI runs it, to show that it still works;
# its figures then mean nothing. KELVANE_BENCH_BUILD names a build folder
# configured with -DKELVANE_BENCH=ON to use instead of a Release build of
# its own in build-bench.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
travail="${1:-/tmp/kelvane-bench}"
mkdir -p "$travail"
if [ -n "${KELVANE_BENCH_BUILD:-}" ]; then
  build="$KELVANE_BENCH_BUILD"
else
  build="$racine/build-bench"
  cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVANE_TESTS=OFF -DKELVANE_BENCH=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target kelvane standin kelvane_bench_comparaison >/dev/null
export LD_LIBRARY_PATH="$build/standin"
parties="${KELVANE_BENCH_PARTIES:-base comparaison sources filtre arborescence rapport}"

# taille N: N objects, or KELVANE_BENCH_OBJETS when set.
taille() { echo "${KELVANE_BENCH_OBJETS:-$1}"; }
lignes_paquet="${KELVANE_BENCH_LIGNES:-500}"
[ -n "${KELVANE_BENCH_OBJETS:-}" ] && lignes_paquet="${KELVANE_BENCH_LIGNES:-20}"
paquets="paquets_$(( $(taille 40000) / 2 ))x$lignes_paquet"

# One run of "$@": wall time, CPU time (user + system), peak RSS in KB.
une_mesure() {
  local e u s m
  read -r e u s m < <( { /usr/bin/time -f "%e %U %S %M" "$@" >/dev/null; } 2>&1 | tail -1)
  echo "$e $(echo "$u + $s" | bc -l) $m"
}

# B / A, 0 when A is 0 (the runs of a small schema).
ratio() { if [ "$(echo "$2 == 0" | bc)" = 1 ]; then echo 0; else echo "$1 / $2" | bc -l; fi; }

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
moindre() { printf '%s\n' "$@" | sort -n | head -n 1; }

# paire TOURS NOM -- A... -- B...: A and B alternately, TOURS times each;
# prints the medians of each and their ratios, then the least CPU time of each
# and its ratio.
paire() {
  local tours="$1" nom="$2"; shift 3
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  local ta=() ca=() ma=() tb=() cb=() mb=() e c m
  for _ in $(seq "$tours"); do
    read -r e c m < <(cd "$travail" && une_mesure "${a[@]}"); ta+=("$e"); ca+=("$c"); ma+=("$m")
    read -r e c m < <(cd "$travail" && une_mesure "${b[@]}"); tb+=("$e"); cb+=("$c"); mb+=("$m")
  done
  local mta mtb mca mcb mma mmb
  mta="$(median "${ta[@]}")"; mtb="$(median "${tb[@]}")"
  mca="$(median "${ca[@]}")"; mcb="$(median "${cb[@]}")"
  mma="$(median "${ma[@]}")"; mmb="$(median "${mb[@]}")"
  local lca lcb
  lca="$(moindre "${ca[@]}")"; lcb="$(moindre "${cb[@]}")"
  printf '%-40s %8s %8s %6.2f %8s %8s %6.2f %10s %10s %8s %8s %6.3f\n' "$nom" "$mta" "$mtb" "$(ratio "$mtb" "$mta")" \
    "$mca" "$mcb" "$(ratio "$mcb" "$mca")" "$mma" "$mmb" "$lca" "$lcb" "$(ratio "$lcb" "$lca")"
}

entete() {
  printf '%-40s %8s %8s %6s %8s %8s %6s %10s %10s %8s %8s %6s\n' "$1" "A s" "B s" "B/A" "A CPU" "B CPU" "B/A" \
    "A RSS KB" "B RSS KB" "A CPU lo" "B CPU lo" "B/A"
}

schema() {
  local nom="$1" objets="$2"; shift 2
  local base="$travail/$nom.db"
  [ -f "$base" ] || python3 "$racine/bench/generer.py" --objets "$objets" --base "$base" "$@"
  (cd "$travail" && "$build/kelvane" bench/bench@"$base" -o:"$nom.txt" -s >/dev/null)
}

if [[ " $parties " == *" base "* ]]; then
  entete "schema: A without -d:, B with"
  for n in ${KELVANE_BENCH_OBJETS:-${KELVANE_BENCH_TAILLES:-500000 1000000 2000000}}; do
    schema "tables_$n" "$n" --forme tables
    python3 "$racine/bench/perturber.py" "$travail/tables_$n.txt" "$travail/tables_$n.old"
    paire 5 "tables_$n" -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:"tables_$n.txt" \
      -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:"tables_$n.txt" -d:"tables_$n.old"
  done
  schema "$paquets" "$(taille 40000)" --forme paquets --lignes "$lignes_paquet"
  python3 "$racine/bench/perturber.py" "$travail/$paquets.txt" "$travail/$paquets.old"
  paire 3 "$paquets" -- "$build/kelvane" bench/bench@"$travail/$paquets.db" -o:"$paquets.txt" \
    -- "$build/kelvane" bench/bench@"$travail/$paquets.db" -o:"$paquets.txt" -d:"$paquets.old"
fi

if [[ " $parties " == *" comparaison "* ]]; then
  # The comparison phase: a run of the comparison-only program less one that
  # only loads the database's side; GNU diff on the same two files; comm -3
  # on sorted copies of their entry lines (the single-pass floor).
  for cas in pire nuit; do
    python3 "$racine/bench/images.py" --objets "$(taille 1000000)" --cas "$cas" "$travail/$cas.new" "$travail/$cas.old"
    grep -a "$(printf '\t')" "$travail/$cas.new" | LC_ALL=C sort > "$travail/$cas.new.tri"
    grep -a "$(printf '\t')" "$travail/$cas.old" | LC_ALL=C sort > "$travail/$cas.old.tri"
    entete "$cas, $(taille 1000000) entries"
    paire 7 "A load only, B load and compare" -- "$build/kelvane_bench_comparaison" "$cas.new" "$cas.old" --charger-seulement \
      -- "$build/kelvane_bench_comparaison" "$cas.new" "$cas.old"
    paire 7 "A diff old new, B comm -3" -- diff "$cas.old" "$cas.new" -- comm -3 "$cas.old.tri" "$cas.new.tri"
  done
  n="$(taille 1000000)"
  schema "tables_$n" "$n" --forme tables
  python3 "$racine/bench/perturber.py" "$travail/tables_$n.txt" "$travail/tables_$n.pire" --pire
  python3 "$racine/bench/perturber.py" "$travail/tables_$n.txt" "$travail/tables_$n.nuit"
  entete "tables_$n: A without -d:, B with"
  for cas in pire nuit; do
    paire 5 "-d: $cas" -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:t.txt \
      -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:t.txt -d:"tables_$n.$cas"
  done
fi

if [[ " $parties " == *" sources "* ]]; then
  # -s against a plain run, and -s -d: against -d:, the previous image and
  # definitions those of a run with -s on the schema with one object in two
  # hundred changed; the detail's extra memory on two sizes of schema.
  entete "A plain, B with -s"
  for nom in $(printf 'tables_%s\n' "$(taille 500000)" "$(taille 1000000)" | uniq) "$paquets"; do
    case "$nom" in
      tables_*) schema "$nom" "${nom#tables_}" --forme tables ;;
      *) schema "$nom" "$(taille 40000)" --forme paquets --lignes "$lignes_paquet" ;;
    esac
    python3 "$racine/bench/perturber.py" "$travail/$nom.txt" "$travail/$nom.s.old"
    cp "$travail/${nom}_SRC.txt" "$travail/$nom.s_SRC.old"
    tours=5
    [ "${nom#paquets}" != "$nom" ] && tours=3
    paire "$tours" "$nom: image" -- "$build/kelvane" bench/bench@"$travail/$nom.db" -o:s.txt \
      -- "$build/kelvane" bench/bench@"$travail/$nom.db" -o:s.txt -s
    paire "$tours" "$nom: -d:" -- "$build/kelvane" bench/bench@"$travail/$nom.db" -o:s.txt -d:"$nom.s.old" \
      -- "$build/kelvane" bench/bench@"$travail/$nom.db" -o:s.txt -s -d:"$nom.s.old"
  done
fi

if [[ " $parties " == *" filtre "* ]]; then
  # Whole runs on 200,000 objects (100,000 tables and their indexes): a plain
  # run against one with each file of 50 rules, 7 alternating rounds; the
  # budget is read on the least CPU time of each side.
  n="$(taille "${KELVANE_BENCH_FILTRE:-200000}")"
  schema "tables_$n" "$n" --forme tables
  entete "tables_$n: A plain, B with -f:"
  for regles in regles-50-prefixes regles-50; do
    paire 7 "$regles" -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:f.txt -q \
      -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:f.txt -q "-f:$racine/bench/$regles.txt"
  done
fi

if [[ " $parties " == *" arborescence "* ]]; then
  # The tree of definitions on 200,000 objects: over a tree that already
  # matches (no file written), and a first run into an empty folder each
  # time (every file written), both against a run with -s.
  n="$(taille "${KELVANE_BENCH_ARBRE:-200000}")"
  schema "tables_$n" "$n" --forme tables
  rm -rf "$travail/arbre"
  (cd "$travail" && "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:a.txt -q -a:arbre >/dev/null)
  entete "tables_$n: A -s, B -a: over a matching tree"
  paire 5 "-a: alone" -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:a.txt -q -s \
    -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:a.txt -q -a:arbre
  paire 5 "-s -a:" -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:a.txt -q -s \
    -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:a.txt -q -s -a:arbre
  entete "tables_$n: A -s, B -a: into an empty folder"
  paire 3 "first run" -- "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:a.txt -q -s \
    -- bash -c 'exec "$1" bench/bench@"$2" -o:a.txt -q -a:"$(mktemp -d -p .)"' premier "$build/kelvane" \
    "$travail/tables_$n.db"
  rm -rf "$travail"/tmp.* "$travail/arbre"
fi

if [[ " $parties " == *" rapport "* ]]; then
  # 600,000 objects, each with its time of last change, of which 10,000
  # tables with their second column changed since the previous image (5,000
  # widened, 5,000 narrowed, whose blocks come first):
  # -s -d: -r (its query of those times included) against -s -d:, 7
  # alternating rounds; the report's size; Chromium's wall time to load it
  # and build its DOM.
  n="$(taille 600000)"
  schema "tables_$n" "$n" --forme tables
  cp "$travail/tables_$n.db" "$travail/rapport.db"
  sqlite3 "$travail/rapport.db" "update dba_tab_columns set data_length = data_length +
    case when cast(substr(table_name, 3, 7) as integer) % 60 = 0 then -1 else 1 end where column_id = 2
    and cast(substr(table_name, 3, 7) as integer) % 30 = 0;
    insert into dba_objects select owner, table_name, 'TABLE', 'VALID', '2026-12-20 10:00:00' from dba_tables;
    insert into dba_objects select owner, index_name, 'INDEX', 'VALID', '2026-12-20 10:00:00' from dba_indexes;"
  (cd "$travail" && "$build/kelvane" bench/bench@"$travail/tables_$n.db" -o:rapport_old.txt -s -q >/dev/null)
  entete "tables_$n, 10,000 changed: A -s -d:, B -s -d: -r"
  paire 7 "report" -- "$build/kelvane" bench/bench@rapport.db -o:r.txt -q -s -d:rapport_old.txt \
    -- "$build/kelvane" bench/bench@rapport.db -o:r.txt -q -s -d:rapport_old.txt -r
  page="$travail/BENCH_RAPPORT.DB_RAPPORT.HTML"
  lignes="$(grep -a -c '^[-+][^-+]' "$travail/BENCH_RAPPORT.DB_DETAIL.DIFF")"
  octets="$(wc -c < "$page")"
  echo "report: $octets bytes, $(grep -c '<details id=' "$page") differences, $lignes changed lines," \
    "$(( octets / lignes )) bytes per changed line"
  # The page's levels in its order, one letter a block: the narrowed tables
  # (d) must all come before the widened ones (i).
  ordre="$(grep -o '<span class="niveau [a-z]*"' "$page" | cut -c21 | tr -d '\n' | tr -s 'dai')"
  echo "report: blocks by level in the page's order: $ordre (expected: di)"
  navigateur="${KELVANE_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}"
  sans_bac=()
  [ "$(id -u)" -eq 0 ] && sans_bac=(--no-sandbox)
  for _ in 1 2 3; do
    profil="$(mktemp -d)"
    /usr/bin/time -f "chromium --dump-dom: %e s wall, %U s user" "$navigateur" --headless --disable-gpu \
      --disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync \
      --user-data-dir="$profil" "${sans_bac[@]}" --dump-dom "file://$page" 2>&1 >/dev/null | grep '^chromium'
    rm -rf "$profil"
  done
fi
