#include "image/section_vue.h"

#include "image/canonique.h"
#include "image/definitions.h"
#include "image/requetes.h"
#include "image/section_image.h"
#include "image/section_objets.h"

using namespace ocilib;

namespace {

void regler(OCI_Statement* stmt) {
  OCI_SetLongMaxSize(stmt, 1000000);
  OCI_SetFetchSize(stmt, 2000);
  OCI_SetPrefetchSize(stmt, 2000);
  OCI_SetPrefetchMemory(stmt, 200000);
}

// The query, without the owner's first qualifier and first double quote.
void texte(curseur& c, const contexte_section& contexte, std::string& texte_courant) {
  normaliser_ajouter(curseur_long(c, 2), texte_courant);
  retirer_qualification(texte_courant, contexte.utilisateur);
}

// The lines of the query, as stored.
void definition(curseur& c, std::string& lignes) { ajouter_lignes(curseur_long(c, 2), lignes); }

}  // namespace

bool section_vue(destination& d, const contexte_section& contexte) {
  return extraire_objets({VIEW, requete::kVue, regler, texte, definition}, d, contexte);
}
