#include "image/section_trigger.h"

#include "image/canonique.h"
#include "image/definitions.h"
#include "image/requetes.h"
#include "image/section_image.h"
#include "image/section_objets.h"

using namespace ocilib;

namespace {

void regler(OCI_Statement* stmt) {
  OCI_SetFetchSize(stmt, 20000);
  OCI_SetPrefetchSize(stmt, 20000);
  OCI_SetPrefetchMemory(stmt, 20000);
  OCI_SetLongMaxSize(stmt, 1000000);
}

// The description, then the body, qualifiers and all.
void texte(curseur& c, const contexte_section&, std::string& texte_courant) {
  normaliser_ajouter(curseur_texte(c, 2), texte_courant);
  normaliser_ajouter(curseur_long(c, 3), texte_courant);
}

// The description row, then the lines of the body.
void definition(curseur& c, std::string& lignes) {
  ajouter_lignes(curseur_texte(c, 2), lignes);
  ajouter_lignes(curseur_long(c, 3), lignes);
}

}  // namespace

bool section_trigger(destination& d, const contexte_section& contexte) {
  return extraire_objets({TRIGGER, requete::kTrigger, regler, texte, definition}, d, contexte);
}
