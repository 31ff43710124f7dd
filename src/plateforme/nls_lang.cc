/*
 * Works out a replacement for NLS_LANG by changing only what follows its last dot, and returns
 * nothing when no change is needed.
 */
#include "plateforme/nls_lang.h"

#include <cstring>

#include "commun/noms.h"

namespace {

const char kJeu[] = "WE8MSWIN1252";

bool egaux_sans_casse(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (capitale(a[i]) != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> nls_lang_windows_1252(const char* actuel, bool absent_convient) {
  if (actuel == nullptr || *actuel == '\0') {
    if (absent_convient) return std::nullopt;
    return std::string("AMERICAN_AMERICA.") + kJeu;
  }
  const std::string valeur = actuel;
  const std::string::size_type point = valeur.rfind('.');
  if (point == std::string::npos) return valeur + "." + kJeu;
  if (egaux_sans_casse(valeur.substr(point + 1), kJeu)) return std::nullopt;
  // With "FRENCH_FRANCE.UTF8", `point` is 13 and the first 14 characters are kept, dot included.
  return valeur.substr(0, point + 1) + kJeu;
}
