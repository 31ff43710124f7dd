// STATUS: an object left INVALID, with its compile errors as Oracle writes
// them.
#include "image/section_image.h"
#include "image/section_lignes.h"

namespace {

enum : size_t { kLigne = 1, kPosition = 2, kTexte = 3 };

// Line, position and error text joined with "-"; "--" for the one row of an
// object without errors.
void texte(const rang_lu& v, std::string& t) { t += v[kLigne] + "-" + v[kPosition] + "-" + v[kTexte]; }

// One line per error, "LINE:POSITION TEXT" (the text's line feeds kept),
// or "INVALID" alone for an object without errors.
std::string definition(const std::vector<rang_lu>& rangs) {
  std::string d;
  for (const rang_lu& v : rangs) {
    if (v[kLigne].empty() && v[kPosition].empty() && v[kTexte].empty()) {
      d += "INVALID\n";
    } else {
      d += v[kLigne] + ":" + v[kPosition] + " " + v[kTexte] + "\n";
    }
  }
  return d;
}

}  // namespace

const section_lignes kSectionStatut = {STATUS, requete::kStatus, colonnes_choisies(requete::kStatus.utilisateur), texte,
                                       definition};
