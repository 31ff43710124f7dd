#include "comparaison/listes.h"

const char* const kNomsSections[kNombreSections] = {
    "TABLE", "INDEX", "PROCEDURE", "FUNCTION", "PACKAGE", "PACKAGE BODY", "TRIGGER", "VIEW"};

void listes_liberer(listes_sections& listes) {
  for (liste& l : listes) liste_liberer(l);
}
