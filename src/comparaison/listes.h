// The object lists of a comparison, one per section.
#ifndef KELVANE_COMPARAISON_LISTES_H_
#define KELVANE_COMPARAISON_LISTES_H_

#include <array>

#include "comparaison/liste_chainee.h"
#include "image/section_image.h"

using listes_sections = std::array<liste, kNombreSections>;

// Frees every list, TABLE first.
void listes_liberer(listes_sections& listes);

#endif  // KELVANE_COMPARAISON_LISTES_H_
