// The TRIGGER section: one row of its query is one whole trigger, its
// description (type, event, base object, referencing names, table, status)
// in column 2 and its body, a LONG, in column 3.
#ifndef KELVANE_IMAGE_SECTION_TRIGGER_H_
#define KELVANE_IMAGE_SECTION_TRIGGER_H_

#include "image/lecteur_sections.h"

// The canonical text of the description followed by that of the body,
// qualifiers kept.
void texte_trigger(const section_decrite& s, const rang_lu& v, bool debut, const contexte_section& contexte,
                   std::string& texte);

// The description row, then the lines of the body.
void definition_trigger(const section_decrite& s, const std::vector<rang_lu>& rangs,
                        const contexte_section& contexte, std::string& corps);

#endif  // KELVANE_IMAGE_SECTION_TRIGGER_H_
