#include "plateforme/console.h"

#include <iconv.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>

#include "commun/cp1252.h"

namespace {

std::string vers_utf8(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size() + texte.size() / 4);
  for (const char c : texte) {
    const unsigned char u = static_cast<unsigned char>(c);
    ajouter_utf8(cp1252_attribue(u) ? point_cp1252(u) : '?', sortie);
  }
  return sortie;
}

// The character set that the user's locale settings name, lower-cased and
// without "-" or "_"; empty when they name none.
std::string jeu_de_caracteres() {
  const char* reglage = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* valeur = std::getenv(variable);
    if (valeur != nullptr && *valeur != '\0') {
      reglage = valeur;
      break;
    }
  }
  if (reglage == nullptr) return "";
  const char* point = std::strchr(reglage, '.');
  if (point == nullptr) return "";
  std::string jeu;
  for (const char* p = point + 1; *p != '\0' && *p != '@'; ++p) {
    if (*p == '-' || *p == '_') continue;
    jeu.push_back(*p >= 'A' && *p <= 'Z' ? static_cast<char>(*p - 'A' + 'a') : *p);
  }
  return jeu;
}

// Converts with iconv, a '?' for each byte the target cannot hold. False when
// iconv does not know the target.
bool par_iconv(const std::string& jeu, std::string_view texte, std::string& sortie) {
  iconv_t cd = iconv_open(jeu.c_str(), "WINDOWS-1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (const char c : texte) {
    char entree[1] = {c};
    char tampon[16];
    char* pe = entree;
    char* ps = tampon;
    size_t reste_e = 1;
    size_t reste_s = sizeof tampon;
    if (iconv(cd, &pe, &reste_e, &ps, &reste_s) == static_cast<size_t>(-1)) {
      sortie.push_back('?');
    } else {
      sortie.append(tampon, sizeof tampon - reste_s);
    }
  }
  iconv_close(cd);
  return true;
}

}  // namespace

std::string vers_oem(std::string_view texte) {
  const std::string jeu = jeu_de_caracteres();
  if (jeu.empty() || jeu == "utf8" || jeu == "ascii" || jeu == "usascii" ||
      jeu == "ansix3.41968") {
    return vers_utf8(texte);
  }
  if (jeu == "cp1252" || jeu == "windows1252") return std::string(texte);
  std::string sortie;
  if (par_iconv(jeu, texte, sortie)) return sortie;
  return vers_utf8(texte);
}

void ignorer_console_fermee() {
  // A closed pipe would otherwise kill the process at its next write.
  ::signal(SIGPIPE, SIG_IGN);
}
