# Installs, with apt-get, the Debian packages that building and testing
# kelvane need and that this machine lacks. Sourced by the other scripts.
installer_dependances() {
  local manquants=()
  local paquet
  for paquet in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed'; then
      manquants+=("$paquet")
    fi
  done
  [ ${#manquants[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${manquants[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${manquants[@]}"
}

PAQUETS_CONSTRUCTION=(cmake make g++ libsqlite3-dev sqlite3 libdtl-dev)
PAQUETS_TESTS=(libgtest-dev clang libclang-rt-14-dev zlib1g-dev locales man-db valgrind patch git chromium poppler-utils)
PAQUETS_WINDOWS=(g++-mingw-w64-x86-64 googletest wine wine64)
PAQUETS_BENCH=(time bc python3)

# npm, which fetches SQLite's amalgamation for the Windows build's stand-in:
# Debian's, when the machine has none.
installer_npm() {
  command -v npm > /dev/null && return 0
  installer_dependances npm
}

# Wine takes its OEM code page from the locale: fr_FR.UTF-8 gives 850.
installer_locale_francaise() {
  locale -a 2>/dev/null | grep -q -i '^fr_FR\.utf-\?8$' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i fr_FR -c -f UTF-8 fr_FR.UTF-8
}
