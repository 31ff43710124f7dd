/*
 * Empties the sections' lists in place, leaving them reusable.
 */
#include "comparaison/listes.h"

void listes_liberer(listes_sections& listes) {
  // By reference, since liste forbids copying.
  for (liste& l : listes) liste_liberer(l);
}
