/*
 * Picks the words for an element's state from static tables, so the reference returned stays valid
 * after the call.
 */
#include "comparaison/mots_etat.h"

#include "commun/messages.h"
#include "image/section_image.h"

const mots_etat& mots_de_l_etat(etat_objet s, int section) {
  // Changed, only in the database, only in the file; then the same in STATUS.
  static const mots_etat kMots[2][3] = {
      {{msg::kEtatModifie, "modifie"}, {msg::kEtatNouveau, "nouveau"}, {msg::kEtatSupprime, "supprime"}},
      {{msg::kEtatAutresErreurs, "modifie"}, {msg::kEtatDevenuInvalide, "alerte"}, {msg::kEtatPlusInvalide, "corrige"}},
  };
  static const mots_etat kMotsTexteSeul = {msg::kEtatTexteSeul, "modifie"};
  // In STATUS, an element only in the database gives "alerte" where other sections give "nouveau".
  const int ligne = section == STATUS ? 1 : 0;
  switch (s) {
    case etat_objet::texte_seul: return kMotsTexteSeul;
    case etat_objet::seulement_base: return kMots[ligne][1];
    case etat_objet::seulement_fichier: return kMots[ligne][2];
    // identique and laisse land here too, with the words of modifie.
    default: return kMots[ligne][0];
  }
}
