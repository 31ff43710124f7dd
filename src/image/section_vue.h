// The VIEW section: one row of its query is one whole view, its query, a
// LONG, in column 2.
#ifndef KELVANE_IMAGE_SECTION_VUE_H_
#define KELVANE_IMAGE_SECTION_VUE_H_

#include "image/lecteur_sections.h"

// The canonical text of the query, without the owner's first qualifier and
// first double quote.
void texte_vue(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
               std::string& texte);

// The lines of the query, as stored.
void definition_vue(const section_decrite& s, const std::vector<rang_lu>& rangs, const contexte_section& contexte,
                    std::string& corps);

#endif  // KELVANE_IMAGE_SECTION_VUE_H_
