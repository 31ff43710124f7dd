// STATUS: an object left INVALID, with its compile errors as Oracle writes
// them.
#include "image/definitions.h"
#include "image/section_lignes.h"

namespace {

enum : size_t { kLigne = 1, kPosition = 2, kTexte = 3 };

}  // namespace

// Line, position and error text joined with "-"; "--" for the one row of an
// object without errors.
void texte_statut(const section_decrite&, const rang_lu& v, bool, const contexte_section&, std::string& t) {
  t += v[kLigne] + "-" + v[kPosition] + "-" + v[kTexte];
}

// One line per error, "LINE:POSITION TEXT" (the text's line feeds kept),
// or "INVALID" alone for an object without errors.
void definition_statut(const section_decrite&, const std::vector<rang_lu>& rangs, const contexte_section&,
                       std::string& corps) {
  std::string d;
  for (const rang_lu& v : rangs) {
    if (v[kLigne].empty() && v[kPosition].empty() && v[kTexte].empty()) {
      d += "INVALID\n";
    } else {
      d += v[kLigne] + ":" + v[kPosition] + " " + v[kTexte] + "\n";
    }
  }
  ajouter_lignes(d, corps);
}
