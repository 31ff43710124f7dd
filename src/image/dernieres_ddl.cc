/*
 * Keeps the last change time of database objects in compact records and finds it again by type and
 * name. lire_dernieres_ddl feeds the query's rows to garder, which checks each and appends it. The
 * first trouver after an addition sorts the records, then searches them by hash and confirms the
 * hit on the real type and name. Names lie end to end in one string, to which the records hold
 * offsets.
 */
#include "image/dernieres_ddl.h"

#include <algorithm>

#include "commun/noms.h"
#include "image/console_section.h"
#include "image/lecture_oci.h"

namespace {

// The time mask must yield exactly the shape garder checks, or every row would be skipped.
const requete_section kDernieresDdl = {
    "select object_type, object_name, to_char(last_ddl_time, 'YYYY-MM-DD HH24:MI:SS') from user_objects",
    "select object_type, object_name, to_char(last_ddl_time, 'YYYY-MM-DD HH24:MI:SS') from dba_objects "
    "where owner = :owner",
};

// The object types that the image's entries name.
const char* const kTypes[] = {"TABLE",    "VIEW",         "PROCEDURE", "FUNCTION",  "TRIGGER",
                              "PACKAGE",  "PACKAGE BODY", "TYPE",      "TYPE BODY", "SEQUENCE",
                              "SYNONYM",  "MATERIALIZED VIEW", "DATABASE LINK", "JOB", "INDEX"};

// The place of `type` in kTypes, -1 for a type of no entry.
int place_du_type(std::string_view type) {
  for (size_t i = 0; i < sizeof kTypes / sizeof kTypes[0]; ++i) {
    if (type == kTypes[i]) return static_cast<int>(i);
  }
  return -1;
}

uint64_t empreinte(int type, std::string_view nom) {
  // The type goes into the seed, so a PACKAGE (place 5) and its PACKAGE BODY (place 6) of the same
  // name start from different values.
  return ::empreinte(nom, false, kDebutEmpreinte ^ static_cast<uint64_t>(type));
}

bool chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void dernieres_ddl::garder(std::string_view type, std::string_view nom, std::string_view quand) {
  // "YYYY-MM-DD HH:MM:SS"
  static const char kForme[] = "0000-00-00 00:00:00";
  // The length is checked first, which keeps both indexes in the loop below within bounds.
  if (quand.size() != sizeof kForme - 1) return;
  uint64_t chiffres = 0;
  for (size_t i = 0; i < quand.size(); ++i) {
    if (kForme[i] != '0') {
      if (quand[i] != kForme[i]) return;
      continue;
    }
    if (!chiffre(quand[i])) return;
    // "2024-03-05 14:07:09" becomes 20240305140709, which fits easily in 64 bits.
    chiffres = chiffres * 10 + static_cast<uint64_t>(quand[i] - '0');
  }
  const int t = place_du_type(type);
  if (t < 0) return;
  // The offset is noms_.size() before the append, so the name must be added after the record.
  fiches_.push_back({empreinte(t, nom), static_cast<uint32_t>(fiches_.size()), static_cast<uint32_t>(t),
                     noms_.size(), nom.size(), chiffres});
  noms_.append(nom);
  rangees_ = false;
}

void dernieres_ddl::ranger() const {
  if (rangees_) return;
  std::sort(fiches_.begin(), fiches_.end(), [](const fiche& a, const fiche& b) {
    // std::sort is not stable; rang breaks ties so that equal hashes stay in the order they were
    // kept.
    return a.empreinte != b.empreinte ? a.empreinte < b.empreinte : a.rang < b.rang;
  });
  rangees_ = true;
}

std::string dernieres_ddl::trouver(std::string_view type, std::string_view nom) const {
  const int t = place_du_type(type);
  if (t < 0) return "";
  ranger();
  const uint64_t h = empreinte(t, nom);
  auto it = std::lower_bound(fiches_.begin(), fiches_.end(), h,
                             [](const fiche& f, uint64_t v) { return f.empreinte < v; });
  const fiche* trouvee = nullptr;
  for (; it != fiches_.end() && it->empreinte == h; ++it) {
    // Different objects may share a hash, hence the full comparison. The loop does not stop at a
    // match, so the last one kept wins.
    if (it->type == static_cast<uint32_t>(t) && std::string_view(noms_).substr(it->debut, it->taille) == nom)
      trouvee = &*it;
  }
  if (trouvee == nullptr) return "";
  std::string texte = "0000-00-00 00:00:00";
  uint64_t n = trouvee->quand;
  // Puts the digits back from the right, passing over the separators; leading zeros return by
  // themselves.
  for (size_t i = texte.size(); i-- > 0;) {
    if (texte[i] != '0') continue;
    texte[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return texte;
}

bool lire_dernieres_ddl(const contexte_section& contexte, dernieres_ddl& ddl) {
  curseur c;
  if (curseur_creer(c, contexte.connexion) && curseur_executer(c, kDernieresDdl, contexte)) {
    while (curseur_suivant(c)) ddl.garder(curseur_texte(c, 1), curseur_texte(c, 2), curseur_texte(c, 3));
  }
  curseur_liberer(c);
  // Rows kept before an error stay in ddl although the result is false.
  if (c.erreur.survenue) {
    afficher_erreur_section("OBJECTS", c.erreur);
    return false;
  }
  return true;
}
