// The eight object lists of a comparison, one per section.
#ifndef KELVANE_COMPARAISON_LISTES_H_
#define KELVANE_COMPARAISON_LISTES_H_

#include <array>

#include "comparaison/liste_chainee.h"

// The sections in the image's order.
enum section_image { TABLE, INDEX, PROCEDURE, FUNCTION, PACKAGE, PACKAGE_BODY, TRIGGER, VIEW };
constexpr int kNombreSections = 8;

// "TABLE", "INDEX", ... "PACKAGE BODY", "TRIGGER", "VIEW".
extern const char* const kNomsSections[kNombreSections];

using listes_sections = std::array<liste, kNombreSections>;

// Frees the eight lists, TABLE first and VIEW last.
void listes_liberer(listes_sections& listes);

#endif  // KELVANE_COMPARAISON_LISTES_H_
