// STATUS: an object left INVALID, with its compile errors as Oracle writes
// them.
#include "image/definitions.h"
#include "image/section_lignes.h"

namespace {

// The columns of a row, after the object's name.
enum : unsigned int { kLigne = 2, kPosition = 3, kTexte = 4 };

}  // namespace

// Line, position and error text joined with "-"; "--" for the one row of an
// object without errors.
void texte_statut(const section_decrite&, const rang_lu& v, bool, const contexte_section&, std::string& t) {
  t += colonne_lue(v, kLigne) + "-" + colonne_lue(v, kPosition) + "-" + colonne_lue(v, kTexte);
}

// One line per error, "LINE:POSITION TEXT" (the text's line feeds kept),
// or "INVALID" alone for an object without errors.
void definition_statut(const section_decrite&, const std::vector<rang_lu>& rangs, const contexte_section&,
                       std::string& corps) {
  std::string d;
  for (const rang_lu& v : rangs) {
    if (colonne_lue(v, kLigne).empty() && colonne_lue(v, kPosition).empty() && colonne_lue(v, kTexte).empty()) {
      d += "INVALID\n";
    } else {
      d += colonne_lue(v, kLigne) + ":" + colonne_lue(v, kPosition) + " " + colonne_lue(v, kTexte) + "\n";
    }
  }
  ajouter_lignes(d, corps);
}
