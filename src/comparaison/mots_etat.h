// How the outputs name the state of an object that differs.
#ifndef KELVANE_COMPARAISON_MOTS_ETAT_H_
#define KELVANE_COMPARAISON_MOTS_ETAT_H_

#include "comparaison/liste_chainee.h"

struct mots_etat {
  const char* mot;     // in Windows-1252: "modifié", "nouveau", "supprimé", ...
  const char* classe;  // the report's class: "modifie", "nouveau", "supprime", ...
};

// The words of `s`, one of the states that make a line of the difference
// file (any other is taken as `modifie`), in `section`: "texte seul" (class
// "modifie") in every section; those of the objects left invalid ("devenu
// invalide", class "alerte"; "plus invalide", "corrige"; "autres erreurs",
// "modifie") in STATUS, the plain ones in any other and when no section is
// given.
const mots_etat& mots_de_l_etat(etat_objet s, int section = -1);

#endif  // KELVANE_COMPARAISON_MOTS_ETAT_H_
