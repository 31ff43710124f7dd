#include "plateforme/console.h"

#include <iconv.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>

namespace {

// Unicode code points of Windows-1252's bytes 0x80 to 0x9F; 0 where the code
// page has no character.
const unsigned short kCp1252Haut[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void ajouter_utf8(unsigned int point, std::string& sortie) {
  if (point < 0x80) {
    sortie.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    sortie.push_back(static_cast<char>(0xC0 | (point >> 6)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    sortie.push_back(static_cast<char>(0xE0 | (point >> 12)));
    sortie.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

std::string vers_utf8(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size() + texte.size() / 4);
  for (const char c : texte) {
    const unsigned char u = static_cast<unsigned char>(c);
    unsigned int point = u;
    if (u >= 0x80 && u < 0xA0) point = kCp1252Haut[u - 0x80] ? kCp1252Haut[u - 0x80] : '?';
    ajouter_utf8(point, sortie);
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
