#!/usr/bin/env bash
# Builds kelvane with g++ and clang++, warnings as errors, and runs the whole
# test suite. Works from any folder.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$racine/scripts/dependances.sh"
installer_dependances "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_TESTS[@]}"
jobs="$(nproc)"

# clang++ only has to build without a warning.
cmake -S "$racine" -B "$racine/build-clang" -DKELVANE_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$racine/build-clang" -j"$jobs"

cmake -S "$racine" -B "$racine/build" -DKELVANE_WERROR=ON >/dev/null
cmake --build "$racine/build" -j"$jobs"
ctest --test-dir "$racine/build" --output-on-failure -j"$jobs"
