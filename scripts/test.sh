#!/usr/bin/env bash
# Builds kelvane with g++ and clang++, warnings as errors, and runs the whole
# test suite, once as it is (with a valgrind pass) and once under the
# sanitizers with the fuzz targets; then cross-builds it for Windows, with
# its stand-in over SQLite's amalgamation (from npm), and runs the Windows
# tests under Wine, which compare its files with the first build's. Works
# from any folder.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$racine/scripts/dependances.sh"
installer_dependances "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_TESTS[@]}" "${PAQUETS_WINDOWS[@]}" "${PAQUETS_BENCH[@]}"
installer_locale_francaise
installer_npm
jobs="$(nproc)"

cmake -S "$racine" -B "$racine/build" -DKELVANE_WERROR=ON -DKELVANE_TESTS=ON -DKELVANE_BENCH=ON >/dev/null
cmake --build "$racine/build" -j"$jobs"
ctest --test-dir "$racine/build" --output-on-failure -j"$jobs"

# The benchmark, every part of it on schemas of a few thousand objects with
# this build, so that a benchmark that no longer builds or runs fails here.
banc="$(mktemp -d)"
KELVANE_BENCH_OBJETS="${KELVANE_BENCH_OBJETS:-2000}" KELVANE_BENCH_BUILD="$racine/build" \
  bash "$racine/bench/mesurer.sh" "$banc" > "$banc.log" 2>&1 || { cat "$banc.log"; rm -rf "$banc" "$banc.log"; exit 1; }
rm -rf "$banc" "$banc.log"

# The same suite built by clang++ with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets, each run for 30 seconds.
cmake -S "$racine" -B "$racine/build-asan" -DKELVANE_WERROR=ON -DKELVANE_TESTS=ON -DKELVANE_SANITIZE=ON \
  -DKELVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$racine/build-asan" -j"$jobs"
ctest --test-dir "$racine/build-asan" --output-on-failure -j"$jobs"

# The Windows tests compare its files with those of the first build.
cmake -S "$racine" -B "$racine/build-windows" -DKELVANE_WERROR=ON -DKELVANE_TESTS=ON \
  -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64-x86_64.cmake" -DKELVANE_BUILD_LINUX="$racine/build" >/dev/null
cmake --build "$racine/build-windows" -j"$jobs"
ctest --test-dir "$racine/build-windows" --output-on-failure
