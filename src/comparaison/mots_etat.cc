#include "comparaison/mots_etat.h"

#include "messages.h"

const mots_etat& mots_de_l_etat(etat_objet s) {
  static const mots_etat kModifie = {msg::kEtatModifie, "modifie"};
  static const mots_etat kNouveau = {msg::kEtatNouveau, "nouveau"};
  static const mots_etat kSupprime = {msg::kEtatSupprime, "supprime"};
  switch (s) {
    case etat_objet::seulement_base: return kNouveau;
    case etat_objet::seulement_fichier: return kSupprime;
    default: return kModifie;
  }
}
