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

# Median wall time and peak RSS of three runs of kelvane with "$@".
mesurer() {
  local temps=() memoire=()
  for _ in 1 2 3; do
    local sortie
    sortie=$( { /usr/bin/time -f "%e %M" "$build/kelvane" "$@" >/dev/null; } 2>&1 | tail -1)
    temps+=("${sortie% *}")
    memoire+=("${sortie#* }")
  done
  local t m
  t=$(printf '%s\n' "${temps[@]}" | sort -n | sed -n 2p)
  m=$(printf '%s\n' "${memoire[@]}" | sort -n | sed -n 2p)
  echo "$t $m"
}

printf '%-28s %10s %10s %8s %12s %12s %10s\n' schema "sans -d: s" "avec -d: s" ratio "RSS sans KB" "RSS avec KB" "octets/objet"
cas() {
  local nom="$1"; shift
  local objets="$1"; shift
  local base="$travail/$nom.db"
  [ -f "$base" ] || python3 "$racine/bench/generer.py" --objets "$objets" --base "$base" "$@"
  (cd "$travail" && "$build/kelvane" bench/bench@"$base" -o:"$nom.txt" >/dev/null)
  python3 "$racine/bench/perturber.py" "$travail/$nom.txt" "$travail/$nom.old"
  local sans avec
  sans=$(cd "$travail" && mesurer bench/bench@"$base" -o:"$nom.txt")
  avec=$(cd "$travail" && mesurer bench/bench@"$base" -o:"$nom.txt" -d:"$nom.old")
  local ts=${sans% *} ms=${sans#* } ta=${avec% *} ma=${avec#* }
  printf '%-28s %10s %10s %8.2f %12s %12s %10.0f\n' "$nom ($objets objets)" "$ts" "$ta" \
    "$(echo "$ta / $ts" | bc -l)" "$ms" "$ma" "$(echo "($ma - $ms) * 1024 / $objets" | bc -l)"
}

for n in ${KELVANE_BENCH_TAILLES:-500000 1000000 2000000}; do
  cas "tables_$n" "$n" --forme tables
done
cas "paquets_20000x500" 40000 --forme paquets --lignes 500
