#!/usr/bin/env bash
# Times kelvane on large stand-in schemas, with and without -d:, and reports
# the peak memory of each run. Usage: bench/mesurer.sh [DOSSIER_DE_TRAVAIL]
# The schemas (several GB of SQLite at the largest sizes) go to the working
# folder, /tmp/kelvane-bench by default.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
travail="${1:-/tmp/kelvane-bench}"
build="$racine/build-bench"
mkdir -p "$travail"
cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target kelvane standin >/dev/null
export LD_LIBRARY_PATH="$build/standin"

# One run of kelvane with "$@": wall time, CPU time (user + system), peak RSS.
une_mesure() {
  local e u s m
  read -r e u s m < <( { /usr/bin/time -f "%e %U %S %M" "$build/kelvane" "$@" >/dev/null; } 2>&1 | tail -1)
  echo "$e $(echo "$u + $s" | bc -l) $m"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

printf '%-34s %9s %9s %6s %9s %9s %6s %11s %11s %8s\n' schema "sans s" "avec s" ratio \
  "CPU sans" "CPU avec" ratio "RSS sans KB" "RSS avec KB" "o/objet"
cas() {
  local nom="$1"; shift
  local objets="$1"; shift
  local base="$travail/$nom.db"
  [ -f "$base" ] || python3 "$racine/bench/generer.py" --objets "$objets" --base "$base" "$@"
  (cd "$travail" && "$build/kelvane" bench/bench@"$base" -o:"$nom.txt" >/dev/null)
  python3 "$racine/bench/perturber.py" "$travail/$nom.txt" "$travail/$nom.old"
  # The runs with and without -d: alternate, so that a change in the
  # machine's load falls on both alike.
  local ts=() cs=() ms=() ta=() ca=() ma=()
  for _ in 1 2 3 4 5; do
    local e c m
    read -r e c m < <(cd "$travail" && une_mesure bench/bench@"$base" -o:"$nom.txt")
    ts+=("$e"); cs+=("$c"); ms+=("$m")
    read -r e c m < <(cd "$travail" && une_mesure bench/bench@"$base" -o:"$nom.txt" -d:"$nom.old")
    ta+=("$e"); ca+=("$c"); ma+=("$m")
  done
  local sans avec
  sans="$(median "${ts[@]}") $(median "${cs[@]}") $(median "${ms[@]}")"
  avec="$(median "${ta[@]}") $(median "${ca[@]}") $(median "${ma[@]}")"
  local ts cs ms ta ca ma
  read -r ts cs ms <<< "$sans"
  read -r ta ca ma <<< "$avec"
  printf '%-34s %9s %9s %6.2f %9s %9s %6.2f %11s %11s %8.0f\n' "$nom ($objets objets)" "$ts" "$ta" \
    "$(echo "$ta / $ts" | bc -l)" "$cs" "$ca" "$(echo "$ca / $cs" | bc -l)" "$ms" "$ma" \
    "$(echo "($ma - $ms) * 1024 / $objets" | bc -l)"
}

for n in ${KELVANE_BENCH_TAILLES:-500000 1000000 2000000}; do
  cas "tables_$n" "$n" --forme tables
done
cas "paquets_20000x500" 40000 --forme paquets --lignes 500
