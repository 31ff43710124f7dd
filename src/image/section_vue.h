// The VIEW section: one row of its query is one whole view.
#ifndef KELVANE_IMAGE_SECTION_VUE_H_
#define KELVANE_IMAGE_SECTION_VUE_H_

#include "comparaison/liste_chainee.h"
#include "image/contexte_section.h"
#include "plateforme/fichier_sortie.h"

// Writes the VIEW section into `fichier`: each view under its canonical name,
// checksummed over the canonical text of its query with the owner's first
// qualifier and first double quote removed. False when the query could not
// be run or read to its end.
// In comparison mode `l` is the section's list, to which each object is
// appended.
bool section_vue(fichier_sortie& fichier, liste* l, const contexte_section& contexte);

#endif  // KELVANE_IMAGE_SECTION_VUE_H_
