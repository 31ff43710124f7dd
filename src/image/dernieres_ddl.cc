#include "image/dernieres_ddl.h"

#include "affichage.h"
#include "image/lecture_oci.h"
#include "messages.h"
#include "plateforme/console.h"

namespace {

const requete_section kDernieresDdl = {
    "select object_type, object_name, to_char(last_ddl_time, 'YYYY-MM-DD HH24:MI:SS') from user_objects",
    "select object_type, object_name, to_char(last_ddl_time, 'YYYY-MM-DD HH24:MI:SS') from dba_objects "
    "where owner = :owner",
};

// The object types that the image's entries name.
const char* const kTypes[] = {"TABLE",    "VIEW",         "PROCEDURE", "FUNCTION",  "TRIGGER",
                              "PACKAGE",  "PACKAGE BODY", "TYPE",      "TYPE BODY", "SEQUENCE",
                              "SYNONYM",  "MATERIALIZED VIEW", "DATABASE LINK", "JOB", "INDEX"};

// The key of an object, false for a type of no entry.
bool cle(std::string_view type, std::string_view nom, std::string& c) {
  for (size_t i = 0; i < sizeof kTypes / sizeof kTypes[0]; ++i) {
    if (type == kTypes[i]) {
      c.assign(1, static_cast<char>('A' + i));
      c.append(nom);
      return true;
    }
  }
  return false;
}

bool chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void dernieres_ddl::garder(std::string_view type, std::string_view nom, std::string_view quand) {
  // "YYYY-MM-DD HH:MM:SS"
  static const char kForme[] = "0000-00-00 00:00:00";
  if (quand.size() != sizeof kForme - 1) return;
  uint64_t chiffres = 0;
  for (size_t i = 0; i < quand.size(); ++i) {
    if (kForme[i] != '0') {
      if (quand[i] != kForme[i]) return;
      continue;
    }
    if (!chiffre(quand[i])) return;
    chiffres = chiffres * 10 + static_cast<uint64_t>(quand[i] - '0');
  }
  std::string c;
  if (cle(type, nom, c)) quand_[c] = chiffres;
}

std::string dernieres_ddl::trouver(std::string_view type, std::string_view nom) const {
  std::string c;
  if (!cle(type, nom, c)) return "";
  const auto it = quand_.find(c);
  if (it == quand_.end()) return "";
  std::string t = "0000-00-00 00:00:00";
  uint64_t n = it->second;
  for (size_t i = t.size(); i-- > 0;) {
    if (t[i] != '0') continue;
    t[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return t;
}

bool lire_dernieres_ddl(const contexte_section& contexte, dernieres_ddl& ddl) {
  curseur c;
  contexte_section sans_definitions = contexte;
  sans_definitions.definitions = false;
  if (curseur_creer(c, contexte.connexion) && curseur_executer(c, kDernieresDdl, sans_definitions)) {
    while (curseur_suivant(c)) ddl.garder(curseur_texte(c, 1), curseur_texte(c, 2), curseur_texte(c, 3));
  }
  curseur_liberer(c);
  if (c.erreur.survenue) {
    afficher(formater(msg::kErreurLectureSection, "OBJECTS", c.erreur.code, vers_oem(c.erreur.texte).c_str()));
    return false;
  }
  return true;
}
