#!/usr/bin/env bash
# npm's integrity of a file, as the Windows build checks the tarball it
# takes SQLite from: the right one passes, a tampered file is refused.
# Usage: integrite.sh SOURCE_DIR
set -u
source="$(cd "$1" && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
script="$source/cmake/integrite_npm.cmake"
reussis=0
echecs=0
verifier() {
  if eval "$2"; then reussis=$((reussis + 1)); else echecs=$((echecs + 1)); echo "FAILED: $1"; fi
}
# SHA-512 of "abc" (FIPS 180-2), in base64.
printf 'abc' > "$travail/abc"
abc="sha512-3a81oZNherrMQXNJriBBMRLm+k6JqX6iCp7u5ktV05ohkpkqJ0/BqDa6PCOj/uu9RU1EI2Q86A4qmslPpUyknw=="
verifier "the right integrity passes" 'cmake -DFICHIER="$travail/abc" -DINTEGRITE="$abc" -P "$script" > /dev/null 2>&1'
printf 'abd' > "$travail/abd"
verifier "a tampered file is refused" '! cmake -DFICHIER="$travail/abd" -DINTEGRITE="$abc" -P "$script" > "$travail/sortie" 2>&1'
verifier "saying what it found" 'grep -q "expected" "$travail/sortie"'
printf 'abcd' > "$travail/abcd"
verifier "a longer file is refused" '! cmake -DFICHIER="$travail/abcd" -DINTEGRITE="$abc" -P "$script" > /dev/null 2>&1'
# Files of every length modulo 3 against openssl's base64, when it is there.
if command -v openssl > /dev/null; then
  for n in 0 1 2 3 1000 1001 1002; do
    head -c "$n" /dev/urandom > "$travail/f$n"
    attendu="sha512-$(openssl dgst -sha512 -binary "$travail/f$n" | base64 -w0)"
    verifier "a file of $n bytes" 'cmake -DFICHIER="$travail/f$n" -DINTEGRITE="$attendu" -P "$script" > /dev/null 2>&1'
  done
fi
echo "$reussis passed, $echecs failed"
[ "$echecs" -eq 0 ]
